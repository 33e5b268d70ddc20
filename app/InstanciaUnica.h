#pragma once
// One running program per user and edition (and so per database file). The first instance holds
// a lock file and listens on a local socket, both named after TituloInstancia; a later start asks
// it to come back from the task bar and leaves.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class InstanciaUnica : public QObject {
    Q_OBJECT
  public:
    // `pasta`: where the lock file and the socket live (per user); empty = the user's runtime folder.
    explicit InstanciaUnica(const QString& tituloInstancia, const QString& pasta = QString());
    ~InstanciaUnica() override;

    // true when no other instance runs: this one now holds the name.
    bool Assume();
    // Asks the running instance to restore its window when minimised. false when none answers.
    bool PedeRestauracao() const;

  Q_SIGNALS:
    // Another start asked this instance to show itself.
    void RestauracaoPedida();

  private:
    void LeConexoes();

    QString nomeSocket_;
    QLockFile trava_;
    std::unique_ptr<QLocalServer> servidor_;
};
