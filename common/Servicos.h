#pragma once
// Platform services: opening addresses and files, the computer name, file times and sizes,
// and typed settings in place of the Windows registry.
#include <QDateTime>
#include <QString>

class Interacao;

// Opens the address in the default browser ("http://" put in front when asked and missing).
// Reports nothing.
void AbreEndereco(const QString& endereco, bool incluiProtocolo);
// Starts the program (no shell) with the parameters, in the file's folder; a file that is not
// executable (a folder, a document) opens with the desktop's default application.
// `erro` gets the failure text; shown with MsgErro when mostraErro is set and ui is given.
bool ExecutaArquivo(const QString& arquivo, const QString& parametros, QString& erro, bool mostraErro,
                    Interacao* ui);
// The host name, at most 15 characters.
QString NomeComputador();
// Last write time, local, at two-second resolution; null when missing or a folder.
QDateTime DataArquivo(const QString& arquivo);
// Size in bytes; -1 when missing or unreadable.
qint64 TamanhoArquivo(const QString& arquivo);

// Typed write into the user's settings (organisation "Quorvex Sistemas"), grouped by root name
// and key path. Types: DWORD, DATE, DATE_TIME, FLOAT, CURRENCY, STRING, BOOLEAN, CHAVE (creates
// the group `nomeValor`); others write nothing. false (and MsgErro when ui is given) on failure.
bool GravaRegistro(const QString& raiz, const QString& chave, const QString& nomeValor, const QString& tipo,
                   const QString& valor, Interacao* ui);
