#include "ordering/ui/EstiloCelulaProduto.h"
#include <QGuiApplication>
#include <QPalette>

// Computes the colours and boldness of one cell from its field and the row's numbers. Later rules
// overwrite earlier ones, so their order decides the result.
EstiloCelula EstiloCelulaProduto(const QString& campo, const LinhaCorProduto& l) {
    EstiloCelula e;
    // The column list's own look.
    if (campo == u"QNT") e.Negrito = true;
    if (campo == u"PRCOMST") {
        e.Negrito = true;
        e.Fundo = QColor(223, 223, 223);
    }

    if (l.EmPromocao &&
        (campo == u"PRECOFINAL" || campo == u"NOME" || campo == u"COD" || campo == u"PRCOMST"))
        e.Fonte = QColor(0, 0, 255);

    if (campo == u"QNT" || campo == u"NOME" || campo == u"COD") {
        const QPalette paleta = QGuiApplication::palette();
        // With Qnt 5 and QntMax 3 the QNT, NOME and COD cells turn red, which also replaces the
        // promotion blue on NOME and COD. A QntMax of 0 means no maximum.
        if ((l.Qnt > 0 && l.Estoque == 0) || (l.QntMax > 0 && l.Qnt > l.QntMax)) {
            e.Fonte = paleta.color(QPalette::Text);
            e.Fundo = QColor(255, 0, 0);
        } else if (campo == u"QNT" && l.Qnt > l.Estoque) {
            e.Fonte = QColor(255, 0, 0);
            e.Fundo = paleta.color(QPalette::Base);
        }
    }
    if (campo == u"ESTOQUE2" && l.Estoque == 0) {
        e.Fonte = QColor(255, 0, 0);
        e.Negrito = true;
    }
    if (campo == u"QNTMAX" && l.QntMax > 0) e.Fonte = QColor(255, 0, 0);
    return e;
}
