#pragma once
// The standard message boxes and the folder chooser, shown modal over `pai`.
// Captions carry four trailing blanks; "\r" in a text breaks the line.
#include <QString>

class QWidget;

void MsgErro(QWidget* pai, const QString& texto);
void MsgAviso(QWidget* pai, const QString& texto);
// OK and Cancel with Cancel as default; shown again until the user presses OK.
void MsgAvisoConfirmado(QWidget* pai, const QString& texto);
bool MsgConfirma(QWidget* pai, const QString& texto, bool padraoNao);

// The chosen folder with a trailing "/"; false and an empty folder on cancel.
bool EscolheDiretorioQt(QWidget* pai, QString& pasta, const QString& titulo, const QString& inicial,
                        bool permiteNovaPasta);
