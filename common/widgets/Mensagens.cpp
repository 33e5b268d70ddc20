#include "common/widgets/Mensagens.h"

#include "common/Texto.h"
#include "common/Tom.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int TomErroHz = 850;
constexpr int TomErroMs = 950;

struct Botao {
    QMessageBox::StandardButton tipo;
    const char16_t* texto;
};

// One showing of a box; the button texts are fixed so the box reads the same with or
// without a translation installed.
QMessageBox::StandardButton Mostra(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                                   const QString& texto, std::initializer_list<Botao> botoes,
                                   QMessageBox::StandardButton padrao) {
    QMessageBox caixa(pai);
    caixa.setIcon(icone);
    caixa.setWindowTitle(titulo);
    caixa.setTextFormat(Qt::PlainText);
    // Callers break lines with "\r" alone.
    caixa.setText(QString(texto).replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n'));
    for (const Botao& b : botoes) {
        caixa.addButton(b.tipo);
        caixa.button(b.tipo)->setText(QString::fromUtf16(b.texto));
    }
    caixa.setDefaultButton(padrao);
    caixa.exec();
    return caixa.standardButton(caixa.clickedButton());
}

} // namespace

void MsgErro(QWidget* pai, const QString& texto) {
    TocaTom(TomErroHz, TomErroMs);
    Mostra(pai, QMessageBox::Critical, u"ERRO    "_qs, texto, {{QMessageBox::Ok, u"OK"}}, QMessageBox::Ok);
}

void MsgAviso(QWidget* pai, const QString& texto) {
    Mostra(pai, QMessageBox::Warning, u"AVISO    "_qs, texto, {{QMessageBox::Ok, u"OK"}}, QMessageBox::Ok);
}

void MsgAvisoConfirmado(QWidget* pai, const QString& texto) {
    // Enter (Cancel is the default), Escape and the close box all show it again: only OK ends it.
    for (;;) {
        TocaTom(TomErroHz, TomErroMs);
        if (Mostra(pai, QMessageBox::Warning, u"AVISO    "_qs, texto,
                   {{QMessageBox::Ok, u"OK"}, {QMessageBox::Cancel, u"Cancelar"}},
                   QMessageBox::Cancel) == QMessageBox::Ok)
            return;
    }
}

bool MsgConfirma(QWidget* pai, const QString& texto, bool padraoNao) {
    return Mostra(pai, QMessageBox::Warning, u"Confirmação    "_qs, texto,
                  {{QMessageBox::Yes, u"Sim"}, {QMessageBox::No, u"Não"}},
                  padraoNao ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

bool EscolheDiretorioQt(QWidget* pai, QString& pasta, const QString& titulo, const QString& inicial,
                        bool permiteNovaPasta) {
    pasta.clear();
    QFileDialog dialogo(pai, titulo, inicial);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    // A read-only model has no "new folder" button.
    dialogo.setOption(QFileDialog::ReadOnly, !permiteNovaPasta);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
    const QString escolhida = dialogo.selectedFiles().constFirst();
    if (escolhida.isEmpty()) return false;
    pasta = IncluiSufixo(u"/"_qs, escolhida);
    return true;
}
