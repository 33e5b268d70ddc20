#pragma once
// The text of a statement, kept line by line as the program builds it ("SQL.Add(...)").
// A version number tells the statement when the text changed, without comparing texts.
#include <QString>
#include <QStringList>
#include <cstdint>

class LinhasSql {
  public:
    LinhasSql() = default;
    LinhasSql(std::initializer_list<QString> linhas) : linhas_(linhas), versao_(1) {}
    LinhasSql(const LinhasSql& o) : linhas_(o.linhas_), versao_(1) {}
    // Assignments always count as a change of text.
    LinhasSql& operator=(const LinhasSql& o) {
        linhas_ = o.linhas_;
        ++versao_;
        return *this;
    }
    LinhasSql& operator=(std::initializer_list<QString> linhas) {
        linhas_ = linhas;
        ++versao_;
        return *this;
    }

    void Clear() {
        linhas_.clear();
        ++versao_;
    }
    void Add(const QString& linha) {
        linhas_ << linha;
        ++versao_;
    }
    LinhasSql& operator<<(const QString& linha) {
        Add(linha);
        return *this;
    }
    // Replaces every line; "\n" separates lines.
    void SetText(const QString& texto) {
        linhas_ = texto.split(QLatin1Char('\n'));
        ++versao_;
    }
    LinhasSql& operator=(const QStringList& linhas) {
        linhas_ = linhas;
        ++versao_;
        return *this;
    }
    QString Text() const { return linhas_.join(QLatin1Char('\n')); }
    const QStringList& Linhas() const { return linhas_; }
    int Count() const { return static_cast<int>(linhas_.size()); }
    bool IsEmpty() const { return Text().trimmed().isEmpty(); }
    uint64_t Versao() const { return versao_; }

  private:
    QStringList linhas_;
    uint64_t versao_ = 0;
};
