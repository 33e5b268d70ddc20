#pragma once
// A partial fetch as the distributor's script answers it: only the records of a table changed
// on or after the date the client sends (dtalteracao), told by each record's DTALTERACAO member
// ("yyyy-MM-dd hh:mm:ss"). A record without that member is always sent.
#include <QDate>
#include <QString>

// The records of the JSON array `json` changed since `desde`, as a JSON array ("[]" when none).
// Text that is no array of objects is returned unchanged.
QString AlteradosDesde(const QString& json, QDate desde);
