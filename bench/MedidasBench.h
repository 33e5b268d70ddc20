#pragma once
// What every benchmark prints and measures: one "BENCH" line per figure, and the process's peak
// resident memory since the last reset.
#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <malloc.h>

// "BENCH <name> <value> <unit> goal <op> <goal> ok|MISS"; `op` is "<=" or ">=".
inline void Relata(const QByteArray& nome, double valor, const char* unidade, const char* op, double meta) {
    const bool ok = QByteArray(op) == ">=" ? valor >= meta : valor <= meta;
    std::printf("BENCH %s %.2f %s goal %s %.2f %s\n", nome.constData(), valor, unidade, op, meta,
                ok ? "ok" : "MISS");
    std::fflush(stdout);
}

// Peak resident memory since the last reset, in MB.
inline double PicoMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

inline void ZeraPico() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
