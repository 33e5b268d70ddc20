/*
 * Saves and restores the main window's geometry and each listed grid's header state in an INI
 * file, one key per grid built from its object name. Restaura snapshots the designed headers
 * before reading anything, which Padrao later relies on. Grava writes whatever the headers hold at
 * the time.
 */
#include "app/ui/EstadoJanela.h"
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QTableView>

namespace {
// For example, a grid named DBGrid3 is stored under colunas/DBGrid3.
QString Chave(const QTableView* grade) {
    return QStringLiteral("colunas/") + grade->objectName();
}
} // namespace

EstadoJanela::EstadoJanela(QMainWindow& janela, std::vector<QTableView*> grades)
    : janela_(janela), grades_(std::move(grades)) {}

bool EstadoJanela::Restaura(const QString& arquivo) {
    // The snapshot is taken on every call, before the file is checked, so Padrao works even when
    // no file exists.
    padrao_.clear();
    for (const QTableView* grade : grades_)
        padrao_.push_back(grade->horizontalHeader()->saveState());
    if (!QFileInfo(arquivo).isFile()) return false;
    const QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return false;
    for (QTableView* grade : grades_) {
        QHeaderView* titulos = grade->horizontalHeader();
        const QByteArray estado = ini.value(Chave(grade)).toByteArray();
        // A state of another layout (a column more or less) is refused by the header itself; the
        // count is checked as well, so an old file never hides a new column.
        const QByteArray antes = titulos->saveState();
        // An empty value means the grid was never saved, and the grid is left alone. If the header
        // refuses the state, or the column count differs from the model (7 saved against 8 now,
        // say), the header goes back to its state just before.
        if (!estado.isEmpty() &&
            (!titulos->restoreState(estado) || titulos->count() != grade->model()->columnCount()))
            titulos->restoreState(antes);
    }
    // Geometry is applied last, and its result alone decides the return value, even when grids
    // were restored.
    return janela_.restoreGeometry(ini.value(QStringLiteral("janela/geometria")).toByteArray());
}

void EstadoJanela::Grava(const QString& arquivo) const {
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(QStringLiteral("janela/geometria"), janela_.saveGeometry());
    for (const QTableView* grade : grades_)
        ini.setValue(Chave(grade), grade->horizontalHeader()->saveState());
    ini.sync();
}

void EstadoJanela::Padrao() {
    // Stops at the shorter vector, so calling it before any Restaura changes nothing.
    for (size_t i = 0; i < grades_.size() && i < padrao_.size(); ++i)
        grades_[i]->horizontalHeader()->restoreState(padrao_[i]);
}
