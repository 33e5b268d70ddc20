#pragma once
// The victim program as the crash tests drive it: started on a program folder, left to run for
// a given time after it reports ready, then killed with SIGKILL.
#include <QProcess>
#include <QString>
#include <QStringList>

class ProcessoVitima {
  public:
    ~ProcessoVitima();
    // Starts zuna-vitima with `args` (and `ambiente`, when given) and waits for its "PRONTO" line.
    // false when it ended or stayed silent first; Relato() says what it printed.
    bool Inicia(const QStringList& args, const QString& arquivoErros,
                const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());
    // How long its first round took, as it reported.
    int DuracaoRodadaMs() const { return duracaoRodadaMs_; }
    // Lets it run for `ms` unless it ends first, then kills it. false when it had ended by itself.
    bool MataApos(int ms);
    // Waits until it ends by itself (true: killed by a signal it did not get from us, the
    // preloaded library's) or reports `rodadas` rounds done after the first, or `limiteMs` passes;
    // in the last two cases it is killed here and the answer is false.
    bool MorreSozinha(int rodadas, int limiteMs);
    // Rounds it reported done after the first one.
    int RodadasFeitas() const { return rodadasFeitas_; }
    // Its standard output and error, for a failure's report.
    QString Relato() const;

  private:
    void LeLinhas();

    QProcess p_;
    QString arquivoErros_;
    QByteArray saida_;
    bool pronto_ = false;
    int duracaoRodadaMs_ = 0;
    int rodadasFeitas_ = 0;
};
