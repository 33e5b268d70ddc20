/*
 * Previews a purchase list before it is imported. The dialog keeps its own copies of the list and
 * the catalogue, evaluates them with AvaliaLista in the selected mode, and shows the result
 * through a table model that points into resultado_. Changing the mode evaluates the list again.
 * "Importar" only accepts the dialog, so the caller reads Modo() and Resultado() after exec.
 * "Salvar Relatório" writes the current result to a CSV file the user picks.
 */
#include "ordering/ui/TFrmImportaLista.h"
#include "common/widgets/Mensagens.h"
#include "ordering/RelatorioImportacao.h"
#include "ordering/ui/ModeloImportacaoLista.h"
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Total() comes from ResultadoImportacao; the other four numbers are its counters.
QString TextoContagem(const ResultadoImportacao& r) {
    return QStringLiteral(
               "Linhas: %1     Importadas: %2     Não Encontradas: %3     Recusadas: %4     Com Avisos: %5")
        .arg(r.Total())
        .arg(r.Importadas)
        .arg(r.NaoEncontradas)
        .arg(r.Recusadas)
        .arg(r.ComAvisos);
}

TFrmImportaLista::TFrmImportaLista(ListaCompras lista, CatalogoImportacao catalogo, const QString& arquivo,
                                   QWidget* pai)
    : QDialog(pai), lista_(std::move(lista)), catalogo_(std::move(catalogo)) {
    setObjectName(QStringLiteral("TFrmImportaLista"));
    // The title shows the file name only, without its folder.
    setWindowTitle(QStringLiteral("Importar Lista de Compras - ") + QFileInfo(arquivo).fileName());
    resize(900, 560);

    LbContagem = new QLabel(this);
    LbContagem->setObjectName(QStringLiteral("LbContagem"));
    QFont negrito = LbContagem->font();
    negrito.setBold(true);
    LbContagem->setFont(negrito);

    // The model is owned by the dialog and reads the result through a pointer that Avalia sets.
    modelo_ = new ModeloImportacaoLista(this);
    GridLinhas = new QTableView(this);
    GridLinhas->setObjectName(QStringLiteral("GridLinhas"));
    GridLinhas->setModel(modelo_);
    GridLinhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLinhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLinhas->verticalHeader()->hide();
    GridLinhas->verticalHeader()->setDefaultSectionSize(20);
    GridLinhas->horizontalHeader()->setStretchLastSection(true);
    // The first five columns get fixed widths; the last column stretches to fill the rest of the
    // row.
    for (auto [coluna, largura] : {std::pair{0, 50}, {1, 110}, {2, 45}, {3, 280}, {4, 125}})
        GridLinhas->setColumnWidth(coluna, largura);

    RbSomar = new QRadioButton(QStringLiteral("Somar às Quantidades Já Digitadas"), this);
    RbSomar->setObjectName(QStringLiteral("RbSomar"));
    RbSubstituir = new QRadioButton(QStringLiteral("Substituir o Pedido Atual"), this);
    RbSubstituir->setObjectName(QStringLiteral("RbSubstituir"));
    // Somar is checked before the toggle signal is connected, so this sets no evaluation off. The
    // constructor's final Avalia covers it.
    RbSomar->setChecked(true);
    // The group makes the two buttons exclusive, so exactly one mode is checked.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(RbSomar);
    grupo->addButton(RbSubstituir);
    // Any switch between the two buttons changes RbSomar's state, so each change of mode evaluates
    // the list once.
    connect(RbSomar, &QRadioButton::toggled, this, [this] { Avalia(); });

    BtnImportar = new QPushButton(QStringLiteral("Importar"), this);
    BtnImportar->setObjectName(QStringLiteral("BtnImportar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnRelatorio = new QPushButton(QStringLiteral("Salvar Relatório"), this);
    BtnRelatorio->setObjectName(QStringLiteral("BtnRelatorio"));
    // Importing only accepts the dialog; the caller does the writing.
    connect(BtnImportar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnRelatorio, &QPushButton::clicked, this, [this] { BtnRelatorioClick(); });

    auto* modos = new QHBoxLayout;
    modos->addWidget(RbSomar);
    modos->addWidget(RbSubstituir);
    modos->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnRelatorio);
    botoes->addStretch();
    botoes->addWidget(BtnImportar);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbContagem);
    layout->addWidget(GridLinhas, 1);
    layout->addLayout(modos);
    layout->addLayout(botoes);

    // Runs last, because it uses the model, the label and all three buttons.
    Avalia();
    // Cancel is the default button, so pressing Enter does not import.
    BtnCancelar->setDefault(true);
}

ModoImportacao TFrmImportaLista::Modo() const {
    return RbSubstituir->isChecked() ? ModoImportacao::Substituir : ModoImportacao::Somar;
}

void TFrmImportaLista::Avalia() {
    // The warnings depend on the mode: adding counts what is already typed.
    modelo_->Define(nullptr);
    resultado_ = AvaliaLista(lista_, catalogo_, Modo());
    modelo_->Define(&resultado_);
    LbContagem->setText(TextoContagem(resultado_));
    // Importing needs at least one line that will be imported.
    BtnImportar->setEnabled(resultado_.Importadas > 0);
    // The report is offered only when some line is left out: with Total 10 and Importadas 10, the
    // button is disabled.
    BtnRelatorio->setEnabled(resultado_.Importadas < resultado_.Total());
}

bool TFrmImportaLista::SalvaRelatorio(const QString& arquivo) {
    QString erro;
    // On failure, SalvaRelatorioImportacao fills in the reason that is shown.
    if (SalvaRelatorioImportacao(resultado_, arquivo, erro)) return true;
    ::MsgErro(this, QStringLiteral("Erro ao Gravar o Relatório!\rErro: ") + erro);
    return false;
}

void TFrmImportaLista::BtnRelatorioClick() {
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Relatório"), QString(),
                                                   QStringLiteral("CSV (*.csv)"));
    // An empty name means the user cancelled the save dialog.
    if (arquivo.isEmpty()) return;
    // ".csv" is added unless the name already ends with it in any case: "lista" becomes
    // "lista.csv", and "LISTA.CSV" stays as it is.
    if (!arquivo.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".csv");
    // The result is not needed here, because SalvaRelatorio has already shown any error.
    SalvaRelatorio(arquivo);
}
