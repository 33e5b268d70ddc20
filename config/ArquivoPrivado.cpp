/*
 * An existing file is removed first, because NewOnly fails on an existing path and the owner-only
 * mode applies only at creation.
 */
#include "config/ArquivoPrivado.h"

#include <QFile>

bool CriaArquivoPrivado(const QString& caminho) {
    QFile::remove(caminho);
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}
