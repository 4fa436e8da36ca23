#include "printing/compact/ImpressaoCertificadoSanitarioVastoni.h"

#include "frame/Rotinas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/PrintText.h"
#include "printing/compact/LotesEntrada.h"

#include <QString>

#include <string>

namespace printing {

namespace {

constexpr lineprinter::Style kTexto = 64;
constexpr lineprinter::Style kData = 16;
constexpr int B = -1;    // column base
constexpr int W = 132;   // width of an observation chunk and of the closing lines

// One call of the layout: its state lives as long as the print.
class Vastoni {
public:
    explicit Vastoni(TF_CertificadoInspecao& form) : f(form), rd(form.RDprint1) {}

    void Imprime();

    // Sources of the frame block's fields.
    std::string Notas();
    std::string Transferencia(const TEdit& edit, const char* coluna);
    std::string EstabelecimentoOrigem();
    std::string HoraLacre();
    std::string Consignatario();
    std::string Destino();

    std::string Campo(const char* name) { return f.Q_Relatorio.FieldByName(name).AsString(); }
    bool Comestivel() const { return comestivel == 1; }
    void ImpF(int linha, int coluna, const std::string& texto, lineprinter::Style estilo = kTexto) {
        rd.ImpF(linha, coluna, texto, estilo, lineprinter::clNone);
    }
    void QuebraPagina();
    void ImprimeRodapeCertificadoVastoni();

    TF_CertificadoInspecao& f;
    DataHoraDecodificada hoje;  // the date of the frame block
    lineprinter::LinePrinter& rd;
    int comestivel = 0;
    int primeiraLinha = 0;  // first body line
    int N = 0;              // body lines per page
    int S = 0;              // shift of the numeric columns
    int linha = 0;          // line of the next body text
    double pesoPagina = 0;
    double quantidadePagina = 0;
    std::string primeiroConsignatario;
    std::string primeiroDestino;
};

void Vastoni::Imprime() {
    // Edible products and the others go on two versions of the official form.
    comestivel = ConsultaComestivel("/*PRG#8641*/");
    if (Comestivel()) {
        N = 10;
        primeiraLinha = 15;
        S = -4;
    } else {
        N = 12;
        primeiraLinha = 12;
        S = 0;
    }
    linha = primeiraLinha;
    pesoPagina = 0;
    quantidadePagina = 0;

    f.Q_Relatorio.First();
    primeiroConsignatario = Campo("CONSIGNATARIO");
    primeiroDestino = Campo("DESTINO");

    // The lots are marked before anything is printed.
    if (!f.Q_Relatorio.IsEmpty()) MarcaLotesEntrada(f);

    // One body line per report row, with the page totals.
    while (!f.Q_Relatorio.Eof()) {
        if (linha - primeiraLinha == N) QuebraPagina();
        const double peso = f.Q_Relatorio.FieldByName("PESO").AsFloat();
        const double quantidade = f.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
        ImpF(linha, B + 5, Campo("DESCRICAO"));
        ImpF(linha, B + S + 77, AlinhaDireita(rtl::FormatFloat(",0.000", peso), 15));
        ImpF(linha, B + S + 97, AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), 9));
        ImpF(linha, B + S + 114, Campo("NATUREZA_VOLUME"));
        quantidadePagina += quantidade;
        pesoPagina += peso;
        f.Q_Relatorio.Next();
        ++linha;
        f.PrimeiroConsignatario = primeiroConsignatario;
        f.PrimeiroDestino = primeiroDestino;
        f.QuantidadePagina = quantidadePagina;
        f.PesoPagina = pesoPagina;
        f.VerificaDiversos();
    }

    // The observation, in chunks of the body's width padded with asterisks.
    std::string obs = frame::JuntaLinhas(rtl::Trim(f.edObsGeral.Text) + rtl::Trim(f.Memo1.Text) +
                                         rtl::Trim(f.DBMemo1.Text()));
    if (!rtl::Trim(obs).empty()) obs = "OBS: " + obs;
    QString resto = QString::fromStdString(obs);
    while (!resto.isEmpty()) {
        if (linha - primeiraLinha == N) QuebraPagina();
        std::string pedaco = resto.left(W).toStdString();
        pedaco += ReplicaCaracter('*', W - static_cast<int>(resto.left(W).size()));
        resto.remove(0, W);
        ImpF(linha, B + 5, pedaco);
        ++linha;
    }

    // The body lines left empty are crossed out; a page the observation
    // filled gets none and no new page.
    while (linha - primeiraLinha < N) {
        ImpF(linha, B + 5, ReplicaCaracter('*', W));
        ++linha;
    }

    ImprimeRodapeCertificadoVastoni();
}

// The frame block closes a full page, "CONTINUA..." follows it.
void Vastoni::QuebraPagina() {
    ImprimeRodapeCertificadoVastoni();
    ImpF(linha, B + 125, "CONTINUA...");
    linha = primeiraLinha;
    rd.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
}

// One field of the frame block: its line relative to the block's first line,
// its column past the column base (on the inedible form where it differs),
// whether the numeric shift applies, whether only the edible form has it.
struct CampoRodape {
    const char* campo;
    int linha;
    int coluna;
    int colunaNaoComestivel;
    bool desloca;
    bool soComestivel;
    lineprinter::Style estilo;
    std::string (*texto)(Vastoni&);
};

const CampoRodape kRodape[] = {
    {"notas", 0, 23, 23, false, false, kTexto, [](Vastoni& v) { return v.Notas(); }},
    {"serie", 0, 56, 56, false, false, kTexto, [](Vastoni& v) { return v.f.edSerie.Text; }},
    {"peso", 0, 77, 77, true, false, kTexto, [](Vastoni& v) { return AlinhaDireita(rtl::FormatFloat(",0.000", v.pesoPagina), 15); }},
    {"quantidade", 0, 97, 97, true, false, kTexto, [](Vastoni& v) { return AlinhaDireita(rtl::FormatFloat(",0.000", v.quantidadePagina), 9); }},
    {"temperatura", 0, 114, 114, true, false, kTexto, [](Vastoni& v) { return v.f.edGrau1.Text + " " + v.f.edGrau2.Text; }},
    {"ponto de embarque", 2, 34, 34, false, true, kTexto, [](Vastoni& v) { return v.Transferencia(v.f.edtPontoEmbarque, "PONTO_EMBARQUE"); }},
    {"marca", 3, 34, 34, false, true, kTexto, [](Vastoni& v) { return v.Transferencia(v.f.edtMarca, "MARCA"); }},
    {"estabelecimento de origem", 4, 34, 34, false, true, kTexto, [](Vastoni& v) { return v.EstabelecimentoOrigem(); }},
    {"transporte", 5, 34, 34, false, true, kTexto, [](Vastoni& v) { return "RODOVIARIO - " + v.Campo("PLACA_VEICULO"); }},
    {"hora do lacre", 6, 34, 34, false, false, kTexto, [](Vastoni& v) { return v.HoraLacre(); }},
    {"lacre", 6, 90, 90, false, false, kTexto, [](Vastoni& v) { return v.Campo("NUMERO_LACRE"); }},
    {"remetente", 2, 90, 90, false, false, kTexto, [](Vastoni& v) { return v.Transferencia(v.f.edtRemetente, "REMETENTE"); }},
    {"consignatario", 3, 90, 90, false, false, kTexto, [](Vastoni& v) { return v.Consignatario(); }},
    {"embarcador", 4, 90, 90, false, false, kTexto, [](Vastoni& v) { return v.Transferencia(v.f.edtEmbarcador, "EMBARCADOR"); }},
    {"destino", 5, 90, 90, false, false, kTexto, [](Vastoni& v) { return v.Destino(); }},
    {"vias", 8, 72, 72, false, true, kTexto, [](Vastoni& v) { return rtl::FormatFloat("00", ValorControle(v.f.edVias)); }},
    {"local", 10, 63, 63, false, true, kTexto, [](Vastoni& v) { return AlinhaDireita(v.f.Q_Empresa.FieldByName("CIDADE").AsString() + ",", 30); }},
    {"dia", 10, 95, 76, false, false, kData, [](Vastoni& v) { return rtl::FormatFloat("00", v.hoje.Dia); }},
    {"mes", 10, 108, 104, false, false, kData, [](Vastoni& v) { return NomeMes(v.hoje.Mes); }},
    {"ano", 10, 131, 122, false, false, kData, [](Vastoni& v) { return rtl::FormatFloat("00", v.hoje.Ano % 100); }},
};

void Vastoni::ImprimeRodapeCertificadoVastoni() {
    // The inedible form's frame sits one line lower.
    if (comestivel == 0) ++linha;
    DecodificaDataHora(hoje, rtl::Date());
    for (const CampoRodape& c : kRodape) {
        if (c.soComestivel && !Comestivel()) continue;
        const int coluna = B + (Comestivel() ? c.coluna : c.colunaNaoComestivel) + (c.desloca ? S : 0);
        ImpF(linha + c.linha, coluna, c.texto(*this), c.estilo);
    }
}

std::string Vastoni::Notas() { return !f.edit_notas.Text.empty() ? f.edit_notas.Text : Campo("NOTAS"); }

std::string Vastoni::Transferencia(const TEdit& edit, const char* coluna) {
    return f.CheckBox2.Checked ? edit.Text : Campo(coluna);
}

std::string Vastoni::EstabelecimentoOrigem() {
    if (f.CheckBox2.Checked) return f.edtEstabelecimentoOrigem.Text;
    const std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
    return !origem.empty() ? origem : Campo("MARCA") + " - S.I.F " + Campo("SIF");
}

std::string Vastoni::HoraLacre() {
    const double hora = f.AdrockDateTimeEdit3.Time;
    return hora != 0 ? rtl::FormatDateTime(rtl::DefaultFormatSettings().LongTimeFormat, hora) : std::string();
}

std::string Vastoni::Consignatario() {
    if (!f.edit_consignatario.Text.empty()) return f.edit_consignatario.Text;
    return f.Diversos ? "DIVERSOS" : primeiroConsignatario;
}

std::string Vastoni::Destino() {
    if (!f.edit_destino.Text.empty()) return f.edit_destino.Text;
    return f.Diversos ? "DIVERSOS" : Campo("DESTINO");
}

}  // namespace

void ImpressaoCertificadoSanitarioVastoni(TF_CertificadoInspecao*& Form) { Vastoni(*Form).Imprime(); }

}  // namespace printing
