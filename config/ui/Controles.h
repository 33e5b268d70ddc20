#pragma once
// Small pieces the configuration dialogs share.
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

// Named as the behaviour names it, so tests and handlers find the control.
template <typename W> W* Nomeado(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// OK and cancel at the right of the dialog's last row.
inline QHBoxLayout* LinhaDeBotoes(QPushButton* ok, QPushButton* cancela) {
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    return botoes;
}
