#pragma once
// A port that shows nothing and answers every question with its default or a cancel: for
// programs that drive the logic with nobody at a screen (benchmarks, fuzz targets), which
// override only what they want to see.
#include "common/Interacao.h"

class InteracaoMuda : public Interacao {
  public:
    void MsgErro(const QString&) override {}
    void MsgAviso(const QString&) override {}
    void MsgAvisoConfirmado(const QString&) override {}
    bool MsgConfirma(const QString&, bool padraoNao) override { return !padraoNao; }
    void MostraDica(const QString&) override {}
    void MostraAviso(const QString&) override {}
    void EscondeAviso() override {}
    void MantemJanelaViva() override {}
    void BloqueiaSistema(const QString&) override {}
    void AtualizaBarraStatus() override {}
    bool PedeDadosCliente(TDadosCli&) override { return false; }
    bool EscolheDiretorio(QString&, const QString&, const QString&, bool) override { return false; }
};
