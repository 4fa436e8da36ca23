#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CertificateFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "printing/ObservacaoCortada.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioFelmira.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioNerolia.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosa.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosaMaritu.h"
#include "printing/fullframe/ImpressaoGuiaTransitoSalvena.h"
#include "printing/fullframe/ImpressaoGuiaTransitoTremosa.h"
#include "printing/fullframe/ImpressaoTremosaCorandi.h"
#include "printing/fullframe/ImpressaoTremosaUbatem.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::TF_CertificadoInspecao;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

// A full-frame document as the host prints it: its export (for the page the
// host sizes), its layout routine and whether it goes out as a transit guide.
struct Documento {
    const char* exportName;
    CertificateFixture::Layout layout;
    bool guia;
    const char* nome;  // in the names of the tests' rows
};

void PrintTo(const Documento* d, std::ostream* os) { *os << d->nome; }

const Documento kTremosa{"ex_impressao_certificado_sanitario_tremosa", printing::ImpressaoCertificadoSanitarioTremosa,
                         false, "tremosa"};
const Documento kCorandi{"ex_impressao_certificado_sanitario_tremosa_corandi",
                         printing::ImpressaoCertificadoSanitarioTremosaCorandi, false, "corandi"};
const Documento kCorandiGuia{"ex_impressao_guia_transito_tremosa_corandi",
                             printing::ImpressaoGuiaTransitoTremosaCorandi, true, "corandi_guia"};
const Documento kMaritu{"ex_impressao_certificado_sanitario_tremosa_maritu",
                        printing::ImpressaoCertificadoSanitarioTremosaMaritu, false, "maritu"};
const Documento kUbatem{"ex_ImpressaoCertificadoSanitarioTremosaUbatem",
                        printing::ImpressaoCertificadoSanitarioTremosaUbatem, false, "ubatem"};
const Documento kUbatemGuia{"ex_ImpressaoGuiaTransitoTremosaUbatem", printing::ImpressaoGuiaTransitoTremosaUbatem, true,
                            "ubatem_guia"};
const Documento kTremosaGuia{"ex_impressao_guia_transito_tremosa", printing::ImpressaoGuiaTransitoTremosa, true,
                             "tremosa_guia"};

const Documento kNerolia{"ex_impressao_certificado_sanitario_nerolia", printing::ImpressaoCertificadoSanitarioNerolia,
                         false, "nerolia"};
const Documento kFelmira{"ex_impressao_certificado_sanitario_felmira", printing::ImpressaoCertificadoSanitarioFelmira,
                         false, "felmira"};
const Documento kSalvena{"ex_impressao_guia_transito_salvena", printing::ImpressaoGuiaTransitoSalvena, true, "salvena"};

const Documento* const kTodos[] = {&kTremosa,    &kCorandi,     &kCorandiGuia, &kMaritu,  &kUbatem,
                                   &kUbatemGuia, &kTremosaGuia, &kNerolia,     &kFelmira, &kSalvena};

// An observation of n characters whose digits show where each chunk starts.
std::string Digitos(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

class FullFrame : public CertificateFixture {
public:
    FullFrame() {
        // a trailer: the plates differ from the vehicle's plate
        server.Exec("UPDATE VORLA_VEN.ROMANEIO SET PLACA_REBOQUE = 'QBA4D56' WHERE SEQUENCIAL_ROMANEIO = 500");
    }

    // n rows of an order, products from `primeiro` on, on one invoice issued
    // on 10/03/2026 (five days before the fixture's today).
    void Rows(int pedido, int primeiro, int n, int comestivel, const std::string& observacao = {}) {
        AddOrder(pedido, 10, observacao);
        AddInvoice(pedido, pedido, 45870 + pedido);
        server.Exec(
            "UPDATE VORLA_MAT.NOTA_SAIDA SET DATA_EMISSAO = ORA_TEXT_TO_DATE('2026-03-10')"
            " WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(pedido));
        for (int i = 0; i < n; ++i) {
            const int produto = primeiro + i;
            char descricao[64];
            std::snprintf(descricao, sizeof descricao, comestivel == 1 ? "CORTE BOVINO %03d RESFRIADO" : "SEBO %03d",
                          produto);
            AddProduct(produto, descricao, comestivel, comestivel == 1 ? "CAIXA" : "TAMBOR");
            AddItem(pedido, produto, 10 * produto, 1234.5 * produto);
        }
    }

    // The order and its invoice belong to another company, made when it is
    // not there yet (code 1 is the fixture's).
    void Empresa(int pedido, int codigo, const std::string& razaoSocial = "FRIGORIFICO OUTRO LTDA") {
        const std::string c = std::to_string(codigo);
        server.Exec(
            "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
            " SELECT " +
            c + ", '" + razaoSocial + "', 'FILIAL', 'SINOP', 'MT', " + std::to_string(4000 + codigo) +
            " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = " + c + ")");
        for (const char* tabela : {"VORLA_VEN.PEDIDO", "VORLA_MAT.NOTA_SAIDA"})
            server.Exec(std::string("UPDATE ") + tabela + " SET CODIGO_EMPRESA = " + c +
                        " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    }

    void PrimeiraVariante() {
        server.Exec("UPDATE VORLA_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    }

    // Prints the document as the host does for its export (the page sized
    // for it); `ajuste` changes the form after the host's preparation.
    void Print(const Documento& d, const std::vector<long long>& pedidos = {1},
               void (*ajuste)(TF_CertificadoInspecao&) = nullptr) {
        if (ajuste) afterPrepare = ajuste;
        CertificateFixture::Print(d.layout, pedidos, 77, d.guia, d.exportName);
    }

    int Pages() const { return form->RDprint1.pageCount(); }
};

struct DumpCase {
    const char* golden;
    const Documento* documento;
    void (*dados)(FullFrame&);
    void (*ajuste)(TF_CertificadoInspecao&) = nullptr;
    std::vector<long long> pedidos = {1};
    int deixados = 0;  // characters of order 1's observation the clerk agrees to leave out
};

void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.golden; }

const DumpCase kDumps[] = {
    // Tremosa certificate: N 18 edible, 14 inedible; the observation after row N − b
    {"tremosa_17_rows_one_chunk", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 17, 1, Digitos(60)); }},
    {"tremosa_18_rows_one_chunk", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 18, 1, Digitos(60)); }},
    // the last page holds more than N − b rows: its chunks run out of room
    {"tremosa_33_rows_two_chunks", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 33, 1, Digitos(200)); }},
    {"tremosa_5_rows_no_observation", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 5, 1); }},
    {"tremosa_inedible_12_rows_two_chunks", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 12, 0, Digitos(200)); }},
    {"tremosa_observation_of_1", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(1)); }},
    {"tremosa_observation_of_120", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(120)); }},
    {"tremosa_observation_of_121", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(121)); }},
    // " 0" is a temperature; a consignee of blanks prints its blanks
    {"tremosa_typed_values", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, "MANTER RESFRIADO"); },
     [](TF_CertificadoInspecao& form) {
         form.edGrau1.Text = " 0";
         form.edit_consignatario.Text = "   ";
         form.edit_notas.Text = "99001";
         form.edSerie.Text = "1";
         form.edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 12);
         form.edVias.Text = "3";
         form.AdrockDateTimeEdit3.Time = rtl::EncodeTime(7, 45, 0);
         form.EdtSIF.Text = "9999";
         form.Memo1.Text = "CARGA LACRADA";
     }},
    // Corandi: 12 body lines, PLACA_VEICULO, today's date; the guide's columns of its own
    {"corandi_guide_inedible_23_rows", &kCorandiGuia, [](FullFrame& f) { f.Rows(1, 1, 23, 0, Digitos(60)); }},
    {"corandi_certificate_inedible_23_rows", &kCorandi, [](FullFrame& f) { f.Rows(1, 1, 23, 0, Digitos(60)); }},
    {"corandi_guide_edible_first_variant", &kCorandiGuia,
     [](FullFrame& f) {
         f.Rows(1, 1, 13, 1);
         f.PrimeiraVariante();
     }},
    // Maritu: "XXXXXX" for no seal time, a cut consignee, the seal number at 112 and 115
    {"maritu_edible_two_pages", &kMaritu, [](FullFrame& f) { f.Rows(1, 1, 17, 1); },
     [](TF_CertificadoInspecao& form) { form.edit_consignatario.Text = "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO"; }},
    {"maritu_inedible_two_pages_diversos", &kMaritu, [](FullFrame& f) { f.Rows(1, 1, 17, 0, Digitos(130)); },
     [](TF_CertificadoInspecao& form) {
         form.Diversos = true;
         form.DiversosVerificado = true;
         form.AdrockDateTimeEdit3.Time = rtl::EncodeTime(6, 30, 0);
     }},
    // Ubatem: the guide's year at 148 on the edible last page of the first variant
    {"ubatem_guide_edible_first_variant", &kUbatemGuia,
     [](FullFrame& f) {
         f.Rows(1, 1, 19, 1);
         f.PrimeiraVariante();
     }},
    {"ubatem_certificate_inedible", &kUbatem, [](FullFrame& f) { f.Rows(1, 1, 3, 0, Digitos(200)); }},
    // Tremosa guide: pages of their own per page program
    {"tremosa_guide_edible_first_variant", &kTremosaGuia,
     [](FullFrame& f) {
         f.Rows(1, 1, 19, 1);
         f.PrimeiraVariante();
     }},
    {"tremosa_guide_inedible_18_rows", &kTremosaGuia,
     [](FullFrame& f) {
         f.Rows(1, 1, 18, 0, Digitos(60));
         f.PrimeiraVariante();
     }},
    // The first row has no observation, the last row has one: it gets
    // lines of its own at the foot of the last page.
    {"tremosa_observation_only_on_the_last_row",
     &kTremosa,
     [](FullFrame& f) {
         f.Rows(1, 1, 2, 1);
         f.Rows(2, 3, 3, 1, Digitos(200));
     },
     nullptr,
     {1, 2}},
    {"tremosa_observation_only_on_the_last_row_full_page",
     &kTremosa,
     [](FullFrame& f) {
         f.Rows(1, 1, 14, 1);
         f.Rows(2, 15, 3, 1, Digitos(200));
     },
     nullptr,
     {1, 2}},
    // An observation beyond eight chunks is cut to them once the clerk agrees.
    {"tremosa_observation_beyond_eight_chunks",
     &kTremosa,
     [](FullFrame& f) { f.Rows(1, 1, 11, 1, Digitos(1000)); },
     nullptr,
     {1},
     40},
    // Nerolia: every column 4 to the right; N 16 edible, 14 inedible
    {"nerolia_15_rows_one_chunk", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 15, 1, Digitos(60)); }},
    {"nerolia_16_rows_one_chunk", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 16, 1, Digitos(120)); }},
    {"nerolia_inedible_12_rows_two_chunks", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 12, 0, Digitos(121)); }},
    {"nerolia_5_rows_no_observation", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 5, 1); }},
    {"nerolia_inedible_5_rows_no_observation", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 5, 0); }},
    // company 2's inedible certificate names its fixed shipper in every
    // frame block, whatever is typed
    {"nerolia_inedible_company_2", &kNerolia,
     [](FullFrame& f) {
         f.Rows(1, 1, 15, 0, Digitos(240));
         f.Empresa(1, 2);
     },
     [](TF_CertificadoInspecao& form) { form.edit_embarcador.Text = "EMBARCADORA DIGITADA LTDA"; }},
    // the second variant dates every page today, not by the issue date
    {"nerolia_second_variant_issued_last_month", &kNerolia, [](FullFrame& f) { f.Rows(1, 1, 17, 1); },
     [](TF_CertificadoInspecao& form) { form.edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 10); }},
    // Felmira: N 16 edible from line 20, 11 inedible from line 24
    {"felmira_16_rows", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 16, 1); }},
    {"felmira_17_rows", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 17, 1); }},
    {"felmira_inedible_11_rows", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 11, 0); }},
    {"felmira_inedible_12_rows", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 12, 0); }},
    // b = 2 after row 9: one page; the temperature shares line 39 with the sender
    {"felmira_inedible_9_rows_two_chunks", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 9, 0, Digitos(240)); },
     [](TF_CertificadoInspecao& form) { form.edGrau1.Text = "5"; }},
    {"felmira_inedible_11_rows_one_chunk", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 11, 0, Digitos(120)); }},
    // the typed SIF and sender are not read; an empty origin prints the row's SIF
    {"felmira_two_chunks_typed_sif", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 5, 1, Digitos(200)); },
     [](TF_CertificadoInspecao& form) {
         form.EdtSIF.Text = "9999";
         form.edit_remetente.Text = "REMETENTE DIGITADO";
     }},
    // the page breaks of the edible program date today, its last page the issue date
    {"felmira_three_pages_issued_last_month", &kFelmira, [](FullFrame& f) { f.Rows(1, 1, 33, 1); },
     [](TF_CertificadoInspecao& form) { form.edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 10); }},
    // Salvena: 14 body lines from 17, offset −7, chunks of 131
    {"salvena_14_rows", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 14, 1); }},
    {"salvena_15_rows", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 15, 1); }},
    {"salvena_two_chunks", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(132)); }},
    {"salvena_eight_chunks_six_rows", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 6, 1, Digitos(1048)); }},
    {"salvena_13_rows_one_chunk", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 13, 0, Digitos(131)); }},
    {"salvena_14_rows_one_chunk", &kSalvena, [](FullFrame& f) { f.Rows(1, 1, 14, 0, Digitos(131)); }},
};

class FullFrameDumps : public ::testing::TestWithParam<DumpCase> {};

}  // namespace

// Each case prints on a fresh database and compares the pages with its
// golden dump, which was checked line by line and column by column against
// the layout's tables.
TEST_P(FullFrameDumps, PrintPagesAsTheGoldenDump) {
    const DumpCase& c = GetParam();
    FullFrame f;
    c.dados(f);
    testsupport::ScriptedDialogs dialogs;
    if (c.deixados > 0)
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, c.deixados}), ui::mtConfirmation, ui::mrYes);
    f.Print(*c.documento, c.pedidos, c.ajuste);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_TRUE(f.form->Q_Relatorio.Eof());
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameDumps, ::testing::ValuesIn(kDumps), testsupport::PrintedName());

TEST(FullFrameLayouts, UbatemAndSalvenaPrintTheSamePagesForEdibleAndInedibleProducts) {
    for (const Documento* d : {&kUbatem, &kSalvena}) {
        SCOPED_TRACE(d->exportName);
        std::string dumps[2];
        for (int comestivel : {0, 1}) {
            FullFrame f;
            f.Rows(1, 1, 20, 1, Digitos(150));
            f.server.Exec("UPDATE VORLA_VEN.PRODUTO SET COMESTIVEL = " + std::to_string(comestivel));
            f.Print(*d);
            dumps[comestivel] = f.Dump();
        }
        EXPECT_EQ(dumps[0], dumps[1]);
        EXPECT_EQ(dumps[0].find("page(s)"), dumps[0].rfind("page(s)"));
    }
}

namespace {

struct PartyCase {
    const char* name;
    const Documento* documento;
    std::function<void(FullFrame&)> dados;
    void (*ajuste)(TF_CertificadoInspecao&);
    int linha, coluna;  // as printed
    const char* texto;
};

void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.documento->nome << ", " << c.name; }

// three rows of one order of the company
std::function<void(FullFrame&)> DaEmpresa(int codigo, int comestivel) {
    return [codigo, comestivel](FullFrame& f) {
        f.Rows(1, 1, 3, comestivel);
        if (codigo != 1) f.Empresa(1, codigo, "EMPRESA " + std::to_string(codigo) + " LTDA");
    };
}

// the first row (SEBO 001) of company 3, the second of company 2
void DuasEmpresas(FullFrame& f) {
    f.Rows(1, 1, 1, 0);
    f.Empresa(1, 3, "EMPRESA 3 LTDA");
    f.Rows(2, 2, 1, 0);
    f.Empresa(2, 2, "EMPRESA 2 LTDA");
}

void Digitado(TF_CertificadoInspecao& form) {
    form.edit_embarcador.Text = "EMBARCADORA DIGITADA";
    form.edit_remetente.Text = "REMETENTE DIGITADO";
    form.EdtSIF.Text = "9999";
}

void Brancos(TF_CertificadoInspecao& form) { form.edit_embarcador.Text = "   "; }

void Transferencia(TF_CertificadoInspecao& form) {
    form.edit_embarcador.Text = "EMBARCADORA DIGITADA";
    form.CheckBox2.Checked = true;
    form.edtEmbarcador.Text = "EMBARCADOR DA TRANSFERENCIA";
    form.edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
}

const PartyCase kParties[] = {
    {"inedible, company 2", &kNerolia, DaEmpresa(2, 0), Digitado, 40, 110, "FRIGORIFICO SARVEDO S/A"},
    {"inedible, company 2, transfer", &kNerolia, DaEmpresa(2, 0), Transferencia, 40, 110,
     "EMBARCADOR DA TRANSFERENCIA"},
    {"inedible, company 6", &kNerolia, DaEmpresa(6, 0), Digitado, 40, 110, "IND. COM. ALIM. NOVA LUMBRETO LTDA"},
    {"inedible, company 3, typed", &kNerolia, DaEmpresa(3, 0), Digitado, 40, 110, "EMBARCADORA DIGITADA"},
    {"inedible, company 3, blanks", &kNerolia, DaEmpresa(3, 0), Brancos, 40, 110, "EMPRESA 3 LTDA"},
    {"inedible, company 3, then 2", &kNerolia, DuasEmpresas, Digitado, 40, 110, "EMBARCADORA DIGITADA"},
    {"edible, company 2", &kNerolia, DaEmpresa(2, 1), Digitado, 41, 110, "EMBARCADORA DIGITADA"},
    {"edible, typed sender", &kFelmira, DaEmpresa(1, 1), Digitado, 40, 106, "FRIGORIFICO FELMIRA LTDA"},
    {"inedible, typed sender", &kFelmira, DaEmpresa(1, 0), Digitado, 39, 106, "FRIGORIFICO FELMIRA LTDA"},
    {"inedible, transfer", &kFelmira, DaEmpresa(1, 0), Transferencia, 39, 106, "REMETENTE DA TRANSFERENCIA"},
    {"edible, typed SIF", &kFelmira, DaEmpresa(1, 1), Digitado, 43, 49, "SIF - 1234"},
    {"edible, typed sender", &kTremosa, DaEmpresa(1, 1), Digitado, 37, 106, "REMETENTE DIGITADO"},
    {"edible, typed SIF", &kTremosa, DaEmpresa(1, 1), Digitado, 41, 49, "SIF - 9999"},
};

class FullFrameParties : public ::testing::TestWithParam<PartyCase> {};

}  // namespace

// The frame's parties where a layout has rules of its own: Nerolia's fixed
// shipper of two companies' inedible certificates (only the first row's
// company counts), Felmira's fixed sender and its origin without the typed
// SIF; the Tremosa certificate shows the common rules beside them.
TEST_P(FullFrameParties, FollowTheLayoutsRules) {
    const PartyCase& c = GetParam();
    FullFrame f;
    c.dados(f);
    f.Print(*c.documento, {1, 2}, c.ajuste);
    EXPECT_EQ(f.TextAt(1, c.linha, c.coluna), c.texto);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameParties, ::testing::ValuesIn(kParties), testsupport::PrintedName());

namespace {

struct MemoCase {
    const Documento* documento;
    const char* observacao;
    int linha, coluna;  // of the one chunk, as printed
    const char* texto;
};

void PrintTo(const MemoCase& c, std::ostream* os) {
    *os << c.documento->nome
        << (std::string(c.observacao).find_first_not_of(' ') == std::string::npos
                ? " blank observation"
                : " observation " + std::string(c.observacao));
}

const MemoCase kMemos[] = {
    // clang-format off
    {&kNerolia, "DEF", 33, 12, "ABC   DEF"}, {&kNerolia, "  ", 33, 12, "ABC"},
    {&kFelmira, "DEF", 35, 8, "ABC   DEF"}, {&kFelmira, "  ", 35, 8, "ABC"},
    {&kTremosa, "DEF", 33, 8, "ABC DEF"},   {&kTremosa, "  ", 33, 8, "ABC"},
    // clang-format on
};

class FullFrameMemo : public ::testing::TestWithParam<MemoCase> {};

}  // namespace

// Nerolia and Felmira join the memo untrimmed, so its line break stays in
// the observation and prints as blanks; the Tremosa certificate trims it.
TEST_P(FullFrameMemo, JoinsTheObservationAsTheLayoutSays) {
    const MemoCase& c = GetParam();
    FullFrame f;
    f.Rows(1, 1, 3, 1, c.observacao);
    f.Print(*c.documento, {1}, [](TF_CertificadoInspecao& form) { form.Memo1.Text = "ABC\r\n"; });
    EXPECT_EQ(f.TextAt(1, c.linha, c.coluna), c.texto);
    EXPECT_EQ(f.TextAt(1, c.linha - 1, c.coluna), std::string(120, 'x'));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameMemo, ::testing::ValuesIn(kMemos), testsupport::PrintedName());

namespace {

struct DateCase {
    const Documento* documento;
    int linhas, comestivel;
    bool primeiraVariante;
    int linha, coluna;                 // of the day, as printed
    std::vector<std::string> diasMes;  // page by page
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.documento->nome << " " << c.linhas << (c.comestivel ? " edible" : " inedible") << " rows"
        << (c.primeiraVariante ? " first variant" : "");
}

const std::string kEmissao = "10 Fevereiro", kHoje = "15 Marco";
const DateCase kDates[] = {
    {&kNerolia, 17, 1, false, 49, 96, {kHoje, kHoje}},
    {&kNerolia, 15, 0, false, 49, 105, {kHoje, kHoje}},
    {&kNerolia, 17, 1, true, 49, 96, {kEmissao, kEmissao}},
    {&kFelmira, 33, 1, false, 53, 101, {kHoje, kHoje, kEmissao}},
    {&kFelmira, 33, 1, true, 53, 101, {kEmissao, kEmissao, kEmissao}},
    {&kFelmira, 5, 1, false, 53, 101, {kEmissao}},
    {&kFelmira, 12, 0, false, 53, 86, {kEmissao, kEmissao}},
    {&kSalvena, 15, 1, false, 49, 73, {kEmissao, kEmissao}},
};

class FullFramePlaceAndDate : public ::testing::TestWithParam<DateCase> {};

}  // namespace

// Issued on 10/02/2026 and printed on 15/03/2026: the first variant always
// shows the issue date; the second shows today's where the layout says so.
TEST_P(FullFramePlaceAndDate, ShowsTheDayTheLayoutNames) {
    const DateCase& c = GetParam();
    FullFrame f;
    f.Rows(1, 1, c.linhas, c.comestivel);
    if (c.primeiraVariante) f.PrimeiraVariante();
    f.Print(*c.documento, {1},
            [](TF_CertificadoInspecao& form) { form.edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 10); });
    ASSERT_EQ(f.Pages(), static_cast<int>(c.diasMes.size()));
    for (int page = 1; page <= f.Pages(); ++page) {
        const auto [mesLinha, mesColuna] = f.At(page, c.diasMes[page - 1].substr(3));
        EXPECT_EQ(f.TextAt(page, c.linha, c.coluna) + " " + f.TextAt(page, mesLinha, mesColuna), c.diasMes[page - 1])
            << "page " << page;
        EXPECT_EQ(mesLinha, c.linha) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFramePlaceAndDate, ::testing::ValuesIn(kDates), testsupport::PrintedName());

// Felmira sets the page and the printer's two byte-sized settings once the
// order has products, Salvena before anything else; neither restores them.
TEST(FullFrameLayouts, FelmiraAndSalvenaLeaveThePrinterSetAsTheyNeedIt) {
    struct SettingsCase {
        const Documento* documento;
        bool semProdutos;
        int linhas, colunas, superior, esquerda;
    };
    const SettingsCase cases[] = {
        {&kFelmira, false, 57, 155, 1, 4},
        {&kFelmira, true, 60, 140, 7, 9},
        {&kSalvena, false, 48, 136, 1, 3},
        {&kSalvena, true, 48, 136, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.documento->exportName) + (c.semProdutos ? ", refused" : ""));
        FullFrame f;
        if (c.semProdutos) f.AddOrder(1);
        else f.Rows(1, 1, 3, 1);
        testsupport::ScriptedDialogs dialogs;
        if (c.semProdutos) dialogs.ExpectMessage("Não há produtos para imprimir!", ui::mtError, ui::mrOk);
        auto antes = [](TF_CertificadoInspecao& form) {
            form.RDprint1.TamanhoQteLinhas = 60;
            form.RDprint1.TamanhoQteColunas = 140;
            form.RDprint1.margemSuperior = 7;
            form.RDprint1.margemEsquerda = 9;
        };
        if (c.semProdutos) EXPECT_THROW(f.Print(*c.documento, {1}, antes), rtl::EAbort);
        else f.Print(*c.documento, {1}, antes);
        const lineprinter::PageSettings s = f.form->RDprint1.report().settings;
        EXPECT_EQ(s.lines, c.linhas);
        EXPECT_EQ(s.columns, c.colunas);
        EXPECT_EQ(s.topMargin, c.superior);
        EXPECT_EQ(s.leftMargin, c.esquerda);
        EXPECT_EQ(f.form->RDprint1.TamanhoQteColunas, c.colunas);
        if (!c.semProdutos) {
            EXPECT_TRUE(f.form->RDprint1.report().errors.empty());  // the year at 150 (Felmira) is taken
        }
    }
}

// On the form's own line of 136 columns the printer refuses Nerolia's year
// (from 146 or 154) and takes everything else; the host gives it 157.
TEST(FullFrameLayouts, NeroliaLosesOnlyItsYearOnTheFormsOwnLineWidth) {
    for (const int comestivel : {1, 0}) {
        SCOPED_TRACE(comestivel ? "edible" : "inedible");
        FullFrame f;
        f.Rows(1, 1, 3, comestivel, "MANTER RESFRIADO");
        f.CertificateFixture::Print(printing::ImpressaoCertificadoSanitarioNerolia, {1});
        const auto report = f.form->RDprint1.report();
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0],
                  std::string("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 49, Coluna ") + (comestivel ? "146" : "154"));
        EXPECT_FALSE(f.Printed("2026"));
        EXPECT_TRUE(f.Printed("Marco"));
        EXPECT_TRUE(f.Printed("MANTER RESFRIADO"));
    }
}

namespace {

class FullFrameEachLayout : public ::testing::TestWithParam<const Documento*> {};

}  // namespace

// Three rows: two products of order 1, one of order 2; a lot of each, and a
// lot of order 1's first product from another plant.
TEST_P(FullFrameEachLayout, CertificatesMarkEveryRowsLotsGuidesOnlyTheFirstRowsOnce) {
    const Documento* d = GetParam();
    FullFrame f;
    f.Rows(1, 1, 2, 1);
    f.Rows(2, 3, 1, 1);
    f.AddLot(501, 1, 1, "1234");
    f.AddLot(502, 1, 2, "1234");
    f.AddLot(503, 2, 3, "1234");
    f.AddLot(504, 1, 1, "4321");
    f.Print(*d, {1, 2});
    const std::string marca = d->guia ? "G/77" : "C/77";
    EXPECT_EQ(f.Mark(501), marca);
    EXPECT_EQ(f.Mark(502), d->guia ? "<null>/<null>" : marca);
    EXPECT_EQ(f.Mark(503), d->guia ? "<null>/<null>" : marca);
    EXPECT_EQ(f.Mark(504), "<null>/<null>");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameEachLayout, ::testing::ValuesIn(kTodos), testsupport::PrintedName());

TEST(FullFrameLayouts, ACertificateFormPrintingAGuideMarksWithG) {
    FullFrame f;
    f.Rows(1, 1, 1, 1);
    f.AddLot(501, 1, 1, "1234");
    f.CertificateFixture::Print(printing::ImpressaoCertificadoSanitarioTremosa, {1}, 91, true, kTremosa.exportName);
    EXPECT_EQ(f.Mark(501), "G/91");
}

namespace {

enum class SemProdutos { SemNota, NotaCancelada };

void PrintTo(SemProdutos s, std::ostream* os) {
    *os << (s == SemProdutos::SemNota ? "no invoice" : "cancelled invoice");
}

class FullFrameWithoutProducts : public ::testing::TestWithParam<std::tuple<const Documento*, SemProdutos>> {};

}  // namespace

// An order without invoiced products, and one whose only invoice is
// cancelled (the report is empty, so the edible query looks for order 0).
TEST_P(FullFrameWithoutProducts, AreRefusedWithNothingPrintedOrMarked) {
    const auto [d, caso] = GetParam();
    FullFrame f;
    f.AddOrder(1);
    if (caso == SemProdutos::NotaCancelada) {
        f.AddInvoice(1, 1, 45871, "C");
        f.AddProduct(1, "PICANHA BOVINA", 1);
        f.AddItem(1, 1, 10, 100);
    }
    f.AddLot(501, 1, 1, "1234");
    testsupport::ScriptedDialogs dialogs;
    dialogs.ExpectMessage("Não há produtos para imprimir!", ui::mtError, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
    EXPECT_THROW(f.Print(*d), rtl::EAbort);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(f.Pages(), 1);
    EXPECT_TRUE(f.form->RDprint1.report().pages.at(0).prints.empty());
    EXPECT_EQ(f.Mark(501), "<null>/<null>");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameWithoutProducts,
                         ::testing::Combine(::testing::ValuesIn(kTodos),
                                            ::testing::Values(SemProdutos::SemNota, SemProdutos::NotaCancelada)),
                         testsupport::PrintedName());

// A lot that cannot be marked stops the print where its mark stands: a
// guide marks its first row's lots before printing anything; a certificate
// marks each row's before printing it, so the first row and its lots stay.
TEST(FullFrameLayouts, AFailingLotMarkStopsThePrintAndKeepsWhatWasDone) {
    struct FailCase {
        const Documento* documento;
        int bloqueado;       // the lot whose update fails
        std::size_t prints;  // what was printed before
        const char* marca501;
    };
    const FailCase cases[] = {
        {&kTremosaGuia, 501, 0, "<null>/<null>"},
        {&kUbatemGuia, 501, 0, "<null>/<null>"},
        {&kSalvena, 501, 0, "<null>/<null>"},
        {&kTremosa, 502, 4, "C/77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documento->exportName);
        FullFrame f;
        f.Rows(1, 1, 2, 1);
        f.AddLot(501, 1, 1, "1234");
        f.AddLot(502, 1, 2, "1234");
        f.server.Exec(R"(CREATE TRIGGER RECUSA_LOTE BEFORE UPDATE ON "VORLA_PCP.LOTE_ENTRADA"
                         WHEN OLD.ID_LOTE_ENTRADA = )" +
                      std::to_string(c.bloqueado) + R"(
                         BEGIN SELECT RAISE(ABORT, 'ORA-20001: lote bloqueado'); END)");
        EXPECT_THROW(f.Print(*c.documento), rtl::EDatabaseError);
        const auto prints = f.form->RDprint1.report().pages.at(0).prints;
        ASSERT_EQ(prints.size(), c.prints);
        if (c.prints > 0) {
            EXPECT_EQ(prints[0].text, "CORTE BOVINO 001 RESFRIADO");
        }
        EXPECT_EQ(f.Mark(501), c.marca501);
        EXPECT_EQ(f.Mark(502), "<null>/<null>");
    }
}

namespace {

// The statements the connection runs, as sent.
int Collect(unsigned, void* context, void* statement, void*) {
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        static_cast<std::vector<std::string>*>(context)->push_back(sql);
    return 0;
}

bool AnyHolds(const std::vector<std::string>& statements, const std::string& start, const std::string& tag) {
    for (const auto& s : statements)
        if (s.find(start) != std::string::npos && s.find(tag) != std::string::npos) return true;
    return false;
}

}  // namespace

namespace {

struct TagCase {
    const Documento* documento;
    const char* comestivel;   // in the edible query ("" for none)
    const char* lotes;        // in the select of lots
    const char* atualizacao;  // in the update of a lot
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.documento->nome; }

const TagCase kTags[] = {
    {&kTremosa, "", "/*PRG# 6111*/", ""},
    {&kCorandi, "", "/*PRG# 6111*/", ""},
    {&kCorandiGuia, "", "", ""},
    {&kMaritu, "", "/*PRG# 6111*/", ""},
    {&kUbatem, "", "/*PRG# 8274*/", "/*PRG# 8274*/"},
    {&kUbatemGuia, "/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"},
    {&kTremosaGuia, "", "", ""},
    {&kNerolia, "", "/*PRG# 8159*/", ""},
    {&kFelmira, "", "/*PRG# 8165*/", ""},
    {&kSalvena, "", "", ""},
};

class FullFrameTags : public ::testing::TestWithParam<TagCase> {};

}  // namespace

// The change-request tags the layouts' statements carry.
TEST_P(FullFrameTags, StatementsCarryTheLayoutsTags) {
    const TagCase& c = GetParam();
    FullFrame f;
    f.Rows(1, 1, 1, 1);
    f.AddLot(501, 1, 1, "1234");
    std::vector<std::string> statements;
    sqlite3_trace_v2(f.server.Handle(), SQLITE_TRACE_STMT, Collect, &statements);
    f.Print(*c.documento);
    sqlite3_trace_v2(f.server.Handle(), 0, nullptr, nullptr);

    auto tagged = [&](const char* start, const char* tag) {
        return *tag ? AnyHolds(statements, start, tag) : !AnyHolds(statements, start, "/*PRG#");
    };
    EXPECT_TRUE(AnyHolds(statements, "COMESTIVEL", "SEQUENCIAL_PEDIDO"));
    EXPECT_TRUE(tagged("COMESTIVEL", c.comestivel));
    EXPECT_TRUE(AnyHolds(statements, "LE.ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO"));
    EXPECT_TRUE(tagged("LE.ID_LOTE_ENTRADA", c.lotes));
    EXPECT_TRUE(AnyHolds(statements, "SET TIPO_DOCUMENTO", "ID_LOTE_ENTRADA"));
    EXPECT_TRUE(tagged("SET TIPO_DOCUMENTO", c.atualizacao));
    EXPECT_EQ(f.Mark(501), c.documento->guia ? "G/77" : "C/77");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameTags, ::testing::ValuesIn(kTags), testsupport::PrintedName());

namespace {

struct LongCase {
    const char* name;
    int comprido;  // the order whose observation is too long: 1 (first row) or 2 (last row)
    int answer;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

const LongCase kLongs[] = {
    {"first row's order, cancelled", 1, ui::mrNo},
    {"first row's order, printed", 1, ui::mrYes},
    {"last row's order, cancelled", 2, ui::mrNo},
    {"last row's order, printed", 2, ui::mrYes},
};

class FullFrameLongObservation : public ::testing::TestWithParam<std::tuple<const Documento*, LongCase>> {};

}  // namespace

// Eight chunks is all the body has room for. Before any lot is marked or line
// printed, the clerk hears which order's observation loses how many
// characters: "Não" prints and marks nothing, "Sim" prints the eight chunks.
// The first row's order (printed on the first page once its rows reach N − b)
// and the last row's (printed on the last page) are both asked about.
TEST_P(FullFrameLongObservation, BeyondEightChunksIsPrintedOnlyOnTheClerksWord) {
    const auto& [d, c] = GetParam();
    FullFrame f;
    const int W = d == &kSalvena ? 131 : 120;
    // the eighth chunk ends with "ULTIMO", 42 characters follow
    const std::string longa = Digitos(8 * W - 6) + "ULTIMO" + std::string(42, 'P');
    // order 1 fills the first page up to its observation, order 2 follows
    f.Rows(1, 1, 12, 1, c.comprido == 1 ? longa : "MANTER RESFRIADO");
    f.Rows(2, 13, 4, 1, c.comprido == 2 ? longa : "MANTER RESFRIADO");
    f.AddLot(501, 1, 1, "1234");
    testsupport::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({c.comprido, 42}), ui::mtConfirmation, c.answer,
                          ui::MsgDlgButtons{ui::mbNo, ui::mbYes});
    if (c.answer == ui::mrNo) {
        EXPECT_THROW(f.Print(*d, {1, 2}), rtl::EAbort);
        for (const auto& page : f.form->RDprint1.report().pages) EXPECT_TRUE(page.prints.empty());
        EXPECT_EQ(f.Mark(501), "<null>/<null>");
        return;
    }
    f.Print(*d, {1, 2});
    EXPECT_TRUE(f.Printed("ULTIMO"));
    EXPECT_FALSE(f.Printed("PP"));
    EXPECT_EQ(f.Mark(501), d->guia ? "G/77" : "C/77");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullFrameLongObservation,
                         ::testing::Combine(::testing::ValuesIn(kTodos), ::testing::ValuesIn(kLongs)),
                         testsupport::PrintedName());
