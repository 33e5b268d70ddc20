#include "app/ui/AparenciaDistribuidora.h"
#include "app/ui/LayoutPrinc.h"
#include "app/ui/PaginasPintadas.h"
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <utility>

QColor CorPaineisDistribuidora(const QString& idDistribuidora) {
    return idDistribuidora == u"KG" ? QColor(255, 128, 64) : QColor(Qt::white);
}

void ConfiguraTelaDistribuidora(ComponentesPrinc& c, const QString& id) {
    c.PnTop->show();
    const std::pair<QLabel*, const char16_t*> logos[] = {
        {c.LogoMorvane, u"KA"}, {c.LogoSalvira, u"KB"}, {c.LogoTendral, u"KC"}, {c.LogoVereth, u"KD"},
        {c.LogoDemo, u"DM"},    {c.LogoQuillon, u"KF"}, {c.LogoBravik, u"KG"},
    };
    for (const auto& [logo, codigo] : logos)
        logo->setVisible(id == codigo);
    c.ImgMorvane->setVisible(id == u"KA");
    c.ImgBravik->setVisible(id == u"KG");

    const QColor cor = CorPaineisDistribuidora(id);
    for (QFrame* painel : {c.PnPesquisa, c.PnFiltroPedidos, c.PnobsPedido})
        PintaFundo(painel, cor);
    c.pag1->DefineCorAbas(cor);

    if (id == u"KB") {
        SetColunaVisivel(c.GridProd, QStringLiteral("PRODREF"), false);
        SetColunaVisivel(c.GridProd, QStringLiteral("PRINCATIVO"), false);
    }
}

void SetColunaVisivel(QTableView* grade, const QString& campo, bool visivel) {
    const QAbstractItemModel* modelo = grade->model();
    if (!modelo) return;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (modelo->headerData(coluna, Qt::Horizontal, Qt::UserRole)
                .toString()
                .compare(campo, Qt::CaseInsensitive) == 0) {
            grade->setColumnHidden(coluna, !visivel);
            return;
        }
    }
}
