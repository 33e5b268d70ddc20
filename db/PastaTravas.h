#pragma once
// The folder where the embedded engine keeps its lock files. The engine's own default is
// /tmp/firebird, which the packages create for root only; a folder of the user's own lets any user
// open a database file with the embedded engine. A folder under /tmp has a name anyone can guess,
// so it is used only when it is really the user's: a directory (not a link), owned by the user,
// that no one else may enter.
#include <QString>

// The folder to give FIREBIRD_LOCK: under XDG_RUNTIME_DIR when it is set, otherwise
// <temp>/zuna-firebird-<uid> when it is the user's private folder (made if missing), otherwise a
// fresh private folder beside it. Empty, with the reason in `erro`, when none can be had.
QString PastaTravasFirebird(QString& erro);

// True when `pasta` is a directory (a link is not), owned by this user, with no access for others.
bool PastaPrivadaDoUsuario(const QString& pasta);
