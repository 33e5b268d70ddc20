#pragma once
// Answers the modal windows of a GUI test as a person would, from inside their own loops: every
// message box's text is kept, the next scripted answer clicks the button with that caption, and
// the next scripted step for a dialog of a given kind runs once that dialog shows. A message box
// with no answer left is closed by its escape button (kept in `semResposta`), so a fault ends
// the test instead of hanging it; windows nobody scripted (a progress dialog) are left alone.
// Header only: tests that link Qt Widgets include it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

class RespondeMensagens : public QObject {
  public:
    RespondeMensagens() {
        connect(&timer_, &QTimer::timeout, this, [this] { Verifica(); });
        timer_.start(5);
    }

    // The next message box is answered with the button of this caption ("OK", "Sim", "Não").
    RespondeMensagens& Clica(const QString& botao) {
        passos_.push_back({nullptr, [botao](QWidget* w) {
                               for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
                                   if (b->text() == botao) return b->click();
                               QTest::keyClick(w, Qt::Key_Escape);
                           }});
        return *this;
    }

    // The next dialog of kind W runs `passo` once it shows (it should close the dialog).
    template <typename W> RespondeMensagens& Quando(std::function<void(W&)> passo) {
        passos_.push_back({[](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                           [passo](QWidget* w) { passo(*qobject_cast<W*>(w)); }});
        return *this;
    }

    // Scripted steps not yet used.
    int Pendentes() const { return static_cast<int>(passos_.size()); }

    QStringList textos;      // every message box's text, in order
    QStringList semResposta; // boxes that found no scripted answer

  private:
    struct Passo {
        std::function<bool(QWidget*)> tipo; // empty: a message box
        std::function<void(QWidget*)> acao;
    };

    void Verifica() {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible() || janela == ultima_.data()) return;
        auto* caixa = qobject_cast<QMessageBox*>(janela);
        const bool esperada =
            !passos_.empty() && (passos_.front().tipo ? passos_.front().tipo(janela) : caixa != nullptr);
        if (!caixa && !esperada) return;
        ultima_ = janela;
        if (caixa) textos << caixa->text();
        if (!esperada) {
            semResposta << caixa->text();
            if (QAbstractButton* fuga = caixa->escapeButton())
                fuga->click();
            else
                QTest::keyClick(caixa, Qt::Key_Escape);
            return;
        }
        const Passo passo = passos_.front();
        passos_.pop_front();
        // Run from the window's own loop, not from this timer: a box the step opens is answered too.
        QMetaObject::invokeMethod(
            this,
            [passo, alvo = QPointer<QWidget>(janela)] {
                if (!alvo) return;
                passo.acao(alvo);
                // A failed check inside the step must not leave its dialog waiting for ever.
                if (auto* dialogo = qobject_cast<QDialog*>(alvo.data());
                    dialogo && dialogo->isVisible() && QTest::currentTestFailed())
                    dialogo->reject();
            },
            Qt::QueuedConnection);
    }

    std::deque<Passo> passos_;
    QPointer<QWidget> ultima_;
    QTimer timer_;
};
