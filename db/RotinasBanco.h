#pragma once
// The routines through which the program runs statements without touching the data module's
// components: a statement with its own short transaction, one statement committed at once,
// generator values, single values, and texts and dates as SQL fragments.
#include "db/TDM.h"
#include <memory>

// A statement made for one operation. Its own transaction, when it has one, goes with it:
// leaving scope rolls back what is still active and releases both, on every path.
class QryTemporaria : public Consulta {
  public:
    QryTemporaria(QString nome, BancoDados* banco, std::unique_ptr<Transacao> propria, Transacao* padrao);

  private:
    std::unique_ptr<Transacao> propria_;
};

// A write transaction on the default database, named "NewTrans" + a process-wide number;
// "wait" or "nowait", then "rec_version", "read_committed". Not started.
std::unique_ptr<Transacao> NewTrans(TDM& dm, bool espera);
// A statement named "NewQRY" + a number; with its own transaction (Tag 1) or on the default
// one, TransRead (Tag 0).
std::unique_ptr<QryTemporaria> NewQRY(TDM& dm, bool transacaoPropria, bool espera);

// Runs one statement in a transaction of its own and commits it. Returns the rows affected
// (0 for statements that count none), or -1 after rolling back, with
// erro = "ExecuteSQL = " + the error + "\r" + "Trans:" + the transaction's name.
// Never throws; erro is emptied first.
int ExecuteSQL(TDM& dm, const QString& sql, QString& erro, bool espera = false);
// Next value of a generator, drawn and committed in a transaction of its own. Throws ErroBanco.
int64_t GeraID(TDM& dm, const QString& gerador, int passo);
// First column of the first row (on QryAux), or the default when it is NULL or there is no row.
// An empty text for an empty statement; on an error, an error box and an empty text.
Valor GetCampoSelect(TDM& dm, const QString& sql, const Valor& padrao);

// A text as an SQL string literal: in single quotes, inner quotes doubled.
QString TextoSQL(const QString& texto);
// " COLLATE WIN_PTBR LIKE '<pattern>' ": case- and accent-insensitive, words in order with
// anything between them. A text with "%" is taken as the pattern itself ("%" appended).
QString SQLLike(const QString& texto, int tamanhoMax);
// The pattern SQLLike compares with, as the engine gets it (before quoting).
QString PadraoLike(const QString& texto, int tamanhoMax);
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS", unquoted; " NULL " for the zero (null) date.
QString SQLData(const QDateTime& data);
QString SQLData(const QDate& data);
QString SQLDataHora(const QDateTime& data);
QString SQLHora(const QDateTime& data);
