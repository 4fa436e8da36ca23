#pragma once
// The host's certificate forms as the host and the module share them. The
// host creates a form, fills its controls, opens its queries and its printer's
// report and hands the form to a print export; the module reads and writes
// the form in place through this declaration. The forms' constructors and
// destructors are the host's (host/CertificadoInspecao.cpp): the host makes
// the datasets and the module reaches them only through FormDataSet.
// VerificaDiversos, TrocaQuebraLinha and the frame-block printers are the
// module's: they are defined in the module and run on the host's instance.
// Changing this header changes the host-module interface version
// (frame/InterfaceVersion.h).
#include <memory>
#include <string>
#include <vector>

#include "platform/lineprinter/LinePrinter.h"
#include "printing/FormControls.h"
#include "printing/FormDataSet.h"

namespace printing {

// A memo bound to a field of a dataset: it shows the field of the current row.
class TDBMemo {
public:
    TDBMemo(std::string name, FormDataSet* dataSet, std::string dataField)
        : Name(std::move(name)), DataSet(dataSet), DataField(std::move(dataField)) {}
    std::string Name;
    FormDataSet* DataSet;
    std::string DataField;
    std::string Text() const;
};

// A multi-select grid over a dataset: the bookmarks of the rows the user
// selected, in the order of selection.
class TDBGrid {
public:
    TDBGrid(std::string name, FormDataSet* dataSet) : Name(std::move(name)), DataSet(dataSet) {}
    std::string Name;
    FormDataSet* DataSet;
    std::vector<FormBookmark> SelectedRows;
};

class TF_CertificadoInspecao {
private:
    struct HostDataSets;                  // the host's datasets behind the interface
    std::unique_ptr<HostDataSets> host_;  // made first: the references below point into it

public:
    TF_CertificadoInspecao();  // the host's: the printers as the form resource sets them
    ~TF_CertificadoInspecao();
    TF_CertificadoInspecao(const TF_CertificadoInspecao&) = delete;
    TF_CertificadoInspecao& operator=(const TF_CertificadoInspecao&) = delete;

    // Datasets on the host's database "Data_Base", opened by the host before a print.
    FormDataSet& Q_Relatorio;                // one row per printed product line
    FormDataSet& Q_Empresa;                  // the company of the print
    FormDataSet& Q_Pedidos;                  // orders of the chosen load list
    FormDataSet& Q_Verifica_Imprime_Dados;   // print settings of the company
    FormDataSet& Q_SIF;                      // registration numbers of the printed orders
    TDBGrid DBGrid2{"DBGrid2", &Q_Pedidos};  // the orders chosen for the print

    lineprinter::LinePrinter RDprint1;  // dot-matrix, compact layouts
    lineprinter::LinePrinter RDprint2;  // graphic mode, most fixed-position layouts

    TRadioGroup AdrockRadioGroup1{"AdrockRadioGroup1",
                                  {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"}};
    TEdit edSerie{"edSerie", "0"};
    TEdit edGrau1{"edGrau1", "0"};
    TEdit edGrau2{"edGrau2", "GRAUS"};
    TEdit edVias{"edVias"};
    TEdit edit_notas{"edit_notas", ""};
    TEdit edit_consignatario{"edit_consignatario", ""};
    TEdit edit_destino{"edit_destino", ""};
    TEdit edit_remetente{"edit_remetente", ""};
    TEdit edit_embarcador{"edit_embarcador", ""};
    TDateEdit edit_data_emissao{"edit_data_emissao"};
    TCheckBox CheckBox1{"CheckBox1", "Imprime Data de Validade"};
    TCheckBox CheckBox2{"CheckBox2", "Com Desdobramento de Transferência"};
    TEdit edtPontoEmbarque{"edtPontoEmbarque", ""};
    TEdit edtMarca{"edtMarca", ""};
    TEdit edtEstabelecimentoOrigem{"edtEstabelecimentoOrigem", ""};
    TEdit edtRemetente{"edtRemetente", ""};
    TEdit edtEmbarcador{"edtEmbarcador", ""};
    TTimeEdit AdrockDateTimeEdit3{"AdrockDateTimeEdit3"};
    TEdit EdtSIF{"EdtSIF", ""};
    TEdit edObsGeral{"edObsGeral", ""};
    // Word-wrapped at 72 characters: the widest line that every layout
    // printing the memo line by line prints whole (after "OBS : " and six
    // blanks the text starts at column 12).
    TMemo Memo1{"Memo1", 72};
    TDBMemo DBMemo1{"DBMemo1", &Q_Pedidos, "OBSERVACAO_CERTIFICADO"};

    // Public fields, written by the host and by the layouts.
    int ColunaBase = 0;
    bool Diversos = false;
    bool DiversosVerificado = false;
    std::string ConsignatarioReferencia;
    std::string ConsignatarioAtual;
    std::string DestinoReferencia;
    std::string DestinoAtual;
    double QuantidadeRodape = 0;
    double PesoRodape = 0;
    std::string PrimeiroConsignatario;
    std::string PrimeiroDestino;
    double QuantidadePagina = 0;
    double PesoPagina = 0;
    int NumeroCertificado = 0;
    int QtdePedidos = 0;
    int ModeloGuia = 0;

    // The "DIVERSOS" rule, run after every step to the next report row.
    void VerificaDiversos();
    std::string TrocaQuebraLinha(const std::string& Texto) const;
    // The frame block of the Ruvenzo certificate on RDprint1, on fixed lines,
    // every column past ColunaBase.
    void ImprimeRodapeCertificadoRuvenzo();
    // The frame blocks of the transit guides on RDprint1, on fixed lines,
    // every column past ColunaBase. The full blocks (Gualtro, and Ruvenzo's
    // with some fields two lines lower) take the page totals and the order's
    // observation under "METODO_C"; the reduced ones print the totals as
    // they stand and no configuration variant.
    void ImprimeRodapeGuiaGualtro();
    void ImprimeRodapeGuiaRuvenzo();
    void ImprimeRodapeGuiaSimplificado();
    void ImprimeRodapeGuiaUbatem();
};

// The stand-alone certificate and guide: items typed by the user instead of
// a report of invoices.
class TF_CertificadoInspecaoAvulsa {
private:
    struct HostDataSets;
    std::unique_ptr<HostDataSets> host_;

public:
    TF_CertificadoInspecaoAvulsa();  // the host's, as TF_CertificadoInspecao's
    ~TF_CertificadoInspecaoAvulsa();
    TF_CertificadoInspecaoAvulsa(const TF_CertificadoInspecaoAvulsa&) = delete;
    TF_CertificadoInspecaoAvulsa& operator=(const TF_CertificadoInspecaoAvulsa&) = delete;

    FormDataSet& Q_Certificado_Avulsa;  // DESCRICAO, PESO, VOLUME, NATUREZA of each typed item
    FormDataSet& Q_Empresa;             // DESCRICAO_CIDADE of the company
    lineprinter::LinePrinter RDprint1;

    TEdit Edit2{"Edit2", ""};         // consignee
    TEdit Edit3{"Edit3", "PLACA: "};  // transport
    TEdit Edit4{"Edit4", ""};         // destination
    TEdit Edit5{"Edit5", ""};         // seal time
    TEdit Edit6{"Edit6", ""};         // seal number
    TEdit Edit7{"Edit7", "03"};       // copies
    TEdit Edit8{"Edit8", ""};         // invoice number
    TEdit Edit9{"Edit9", "1"};        // series
    TEdit Edit10{"Edit10", "0"};      // temperature
    TEdit Edit11{"Edit11", "GRAUS"};  // its unit
    TEdit Edit12{"Edit12", ""};       // embarkation point
    TEdit Edit13{"Edit13", ""};       // sender
    TEdit Edit14{"Edit14", ""};       // origin establishment
    TEdit Edit15{"Edit15", ""};       // shipper
    TMemo Memo1{"Memo1", 126};        // observation

    std::string TrocaQuebraLinha(const std::string& Texto) const;
};

inline std::string TDBMemo::Text() const {
    if (!DataSet || !DataSet->Active()) return {};
    const FormField* field = DataSet->FindField(DataField);
    return field ? field->AsString() : std::string();
}

}  // namespace printing
