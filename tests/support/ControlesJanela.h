/*
 * Gathers the main window's controls for GUI tests. Each member initializer looks one child up by
 * object name and type through W, in declaration order, so the whole struct is filled at
 * construction. findChild searches the window's children recursively. qFatal ends the run when no
 * child of that type has the name, so a missing or renamed control stops the test at construction
 * rather than at first use. The pointers are borrowed from the window, so the struct owns none and
 * must not outlive it.
 */
#pragma once
// The main window's controls as a test reaches them: by the object names the pages give them,
// which are the names the behaviour and the support staff use. A name no page gives fails the
// test that asks for it.
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/PaginasPintadas.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyDateEdit.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

struct ControlesJanela {
    explicit ControlesJanela(QWidget& janela) : j(janela) {}

    // Matches the exact object name, converted from Latin-1, and the class together. A child with
    // the right name but another type is not found and counts as missing.
    template <class T> T* W(const char* nome) const {
        T* w = j.findChild<T*>(QString::fromLatin1(nome));
        if (!w) qFatal("no control named %s", nome);
        return w;
    }

    // This member is declared before every pointer member so that the reference is bound before
    // their initializers call W. Moving it below them would make W read an unbound reference.
    QWidget& j;
    // Top strip.
    QToolButton* BtnAtualiza = W<QToolButton>("BtnAtualiza");
    QToolButton* BtnConfirmaPed = W<QToolButton>("BtnConfirmaPed");
    QToolButton* BtnLimpaPed = W<QToolButton>("BtnLimpaPed");
    PaginasPintadas* pag1 = W<PaginasPintadas>("pag1");
    // "Produtos".
    QLineEdit* EDTNome = W<QLineEdit>("EDTNome");
    QRadioButton* RBTodos = W<QRadioButton>("RBTodos");
    QRadioButton* RbPromocao = W<QRadioButton>("RbPromocao");
    QRadioButton* RbPedido = W<QRadioButton>("RbPedido");
    QCheckBox* CBEstoque = W<QCheckBox>("CBEstoque");
    QTableView* GridProd = W<QTableView>("GridProd");
    QLabel* LbDica = W<QLabel>("LbDica");
    QLabel* LbQntItens = W<QLabel>("LbQntItens");
    QLabel* LbTotProd = W<QLabel>("LbTotProd");
    QLabel* LbTotal = W<QLabel>("LbTotal");
    // "Pedidos".
    TComboBoxKey* CbFiltroPedidos = W<TComboBoxKey>("CbFiltroPedidos");
    TMyDateEdit* EdtDtPedido = W<TMyDateEdit>("EdtDtPedido");
    QTableView* DBGrid3 = W<QTableView>("DBGrid3");
    QLineEdit* EdtObsPedido = W<QLineEdit>("EdtObsPedido");
    QTableView* DBGrid2 = W<QTableView>("DBGrid2");
    QToolButton* BtnDownloadXml = W<QToolButton>("BtnDownloadXml");
    // Menus and actions are found the same way, so they must sit in the window's object tree as
    // children, not only be shown by it.
    QMenu* PopupMenu3 = W<QMenu>("PopupMenu3");
    QAction* ReEnviaressePedido1 = W<QAction>("ReEnviaressePedido1");
    QAction* CancelarPedidoNo1 = W<QAction>("CancelarPedidoNo1");
    QAction* ImportarItensdoPedido1 = W<QAction>("ImportarItensdoPedido1");
    // "Sobre / Suporte" and the menus.
    QToolButton* btn4 = W<QToolButton>("btn4");
    QProgressBar* ProgressBar1 = W<QProgressBar>("ProgressBar1");
    QAction* AbrirAnyDesk = W<QAction>("AbrirAnyDesk");
    QAction* AtualizarZunaLOCAL1 = W<QAction>("AtualizarZunaLOCAL1");
    QAction* AtualizarZUNAModoAlternativo1 = W<QAction>("AtualizarZUNAModoAlternativo1");
    QAction* Proxy1 = W<QAction>("Proxy1");
    BarraStatusPaineis* StatusBar1 = W<BarraStatusPaineis>("StatusBar1");
};
