// The host's part of its certificate forms: the forms are made and freed by
// the host, with datasets of the host's own data layer and the printers as
// the form resource sets them.
#include "printing/CertificadoInspecao.h"

#include "host/QueryDataSet.h"

namespace printing {

namespace {

// RDprint1 of both forms: Epson command set on LPT1, 44 lines of 136 columns.
void DotMatrix(lineprinter::LinePrinter& printer) {
    printer.model = lineprinter::Model::EpsonDotMatrix;
    printer.port = "LPT1";
    printer.TamanhoQteLinhas = 44;
    printer.TamanhoQteColunas = 136;
    printer.FonteTamanhoPadrao = lineprinter::Pitch::S17cpp;
    printer.accents = lineprinter::Accents::Strip;
}

}  // namespace

struct TF_CertificadoInspecao::HostDataSets {
    host::QueryDataSet Q_Relatorio, Q_Empresa, Q_Pedidos, Q_Verifica_Imprime_Dados, Q_SIF;
};

TF_CertificadoInspecao::TF_CertificadoInspecao()
    : host_(std::make_unique<HostDataSets>()),
      Q_Relatorio(host_->Q_Relatorio),
      Q_Empresa(host_->Q_Empresa),
      Q_Pedidos(host_->Q_Pedidos),
      Q_Verifica_Imprime_Dados(host_->Q_Verifica_Imprime_Dados),
      Q_SIF(host_->Q_SIF) {
    DotMatrix(RDprint1);
    RDprint2.model = lineprinter::Model::HpGraphic;
    RDprint2.TamanhoQteLinhas = 50;
    RDprint2.TamanhoQteColunas = 92;
    RDprint2.FonteTamanhoPadrao = lineprinter::Pitch::S10cpp;
    RDprint2.accents = lineprinter::Accents::Transliterate;
    // The copies are a numeric edit: untouched it is empty (no copies), never
    // its own name, which a layout that prints the edit's text would put on paper.
    edVias.Text.clear();
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() = default;

struct TF_CertificadoInspecaoAvulsa::HostDataSets {
    host::QueryDataSet Q_Certificado_Avulsa, Q_Empresa;
};

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa()
    : host_(std::make_unique<HostDataSets>()),
      Q_Certificado_Avulsa(host_->Q_Certificado_Avulsa),
      Q_Empresa(host_->Q_Empresa) {
    DotMatrix(RDprint1);
}

TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

}  // namespace printing
