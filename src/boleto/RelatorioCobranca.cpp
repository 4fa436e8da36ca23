// The collection as a plain-text report for people.
#include "boleto/Campos.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Format.h"

namespace boleto {

namespace {

// The zeros in the pattern keep at least one whole digit and two decimals, so a zero amount still
// shows as a number and never as a blank.
std::string Dinheiro(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }
// Keeps the day only; the file's own date in GerarRelatorio goes through DateTimeToStr and so
// keeps its time as well.
std::string Data(rtl::TDateTime d) { return rtl::DateToStr(d); }
// Blanks alone count as empty, so a field padded with spaces gets no line. This only tests:
// callers add the text as it is stored unless they trim it themselves.
bool Preenchido(std::string_view s) { return !rtl::Trim(s).empty(); }

// Members without a case of their own, such as toRemessaAlterarNumeroControle or
// toRetornoLiquidadoEmCartorio, get the default text. Because of that default, a member added to
// TTipoOcorrencia compiles without a text here. The results are string literals, so the pointer
// stays valid and nobody frees it.
const char* TextoOcorrencia(TTipoOcorrencia o) {
    switch (o) {
    case toRemessaRegistrar: return "Registrar o título no banco";
    case toRemessaBaixar: return "Baixar o título no banco";
    case toRemessaDebitarEmConta: return "Debitar em conta";
    case toRemessaConcederAbatimento: return "Conceder abatimento";
    case toRemessaCancelarAbatimento: return "Cancelar abatimento";
    case toRemessaConcederDesconto: return "Conceder desconto";
    case toRemessaCancelarDesconto: return "Cancelar desconto";
    case toRemessaAlterarVencimento: return "Alterar vencimento";
    case toRemessaProtestar: return "Protestar o título";
    case toRemessaCancelarInstrucaoProtesto: return "Cancelar instrução de protesto";
    case toRemessaDispensarJuros: return "Dispensar juros";
    case toRemessaAlterarNomeEnderecoSacado: return "Alterar nome e endereço do sacado";
    case toRemessaOutrasOcorrencias: return "Outras ocorrências de remessa";
    case toRetornoRegistroConfirmado: return "Registro do título foi confirmado";
    case toRetornoRegistroRecusado: return "Registro do título foi recusado";
    case toRetornoComandoRecusado: return "Comando recusado";
    case toRetornoLiquidado: return "O título foi liquidado";
    case toRetornoBaixado: return "O título foi baixado";
    case toRetornoRecebimentoInstrucaoBaixar: return "Recebimento de instrução para baixar título";
    case toRetornoBaixaOuLiquidacaoEstornada: return "Baixa / liquidação estornada";
    case toRetornoTituloEmSer: return "Título em ser";
    case toRetornoRecebimentoInstrucaoConcederAbatimento: return "Recebimento de instrução para conceder abatimento";
    case toRetornoAbatimentoConcedido: return "Abatimento concedido";
    case toRetornoRecebimentoInstrucaoCancelarAbatimento: return "Recebimento de instrução para cancelar abatimento";
    case toRetornoAbatimentoCancelado: return "Abatimento cancelado";
    case toRetornoRecebimentoInstrucaoConcederDesconto: return "Recebimento de instrução para conceder desconto";
    case toRetornoDescontoConcedido: return "Desconto concedido";
    case toRetornoRecebimentoInstrucaoCancelarDesconto: return "Recebimento de instrução para cancelar desconto";
    case toRetornoDescontoCancelado: return "Desconto cancelado";
    case toRetornoRecebimentoInstrucaoAlterarDados: return "Recebimento de instrução para alterar dados";
    case toRetornoDadosAlterados: return "Dados alterados";
    case toRetornoRecebimentoInstrucaoAlterarVencimento: return "Recebimento de instrução para alterar vencimento";
    case toRetornoVencimentoAlterado: return "Vencimento alterado";
    case toRetornoRecebimentoInstrucaoProtestar: return "Recebimento de instrução para protestar título";
    case toRetornoProtestado: return "Título protestado";
    case toRetornoRecebimentoInstrucaoSustarProtesto: return "Recebimento de instrução para sustar protesto";
    case toRetornoProtestoSustado: return "Protesto sustado";
    case toRetornoDebitoEmConta: return "Debitado em conta";
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado: return "Recebimento de instrução para alterar nome do sacado";
    case toRetornoNomeSacadoAlterado: return "Nome do sacado alterado";
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return "Recebimento instrução para alterar endereço do sacado";
    case toRetornoEnderecoSacadoAlterado: return "Endereço do sacado alterado";
    case toRetornoEncaminhadoACartorio: return "Título encaminhado para cartório";
    case toRetornoRetiradoDeCartorio: return "Título retirado do cartório";
    case toRetornoRecebimentoInstrucaoDispensarJuros: return "Recebimento de instrucão para dispensar juros";
    case toRetornoJurosDispensados: return "Juros dispensados";
    case toRetornoManutencaoTituloVencido: return "Manutenção de título vencido";
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return "Recebimento de instrução para alterar tipo de cobrança";
    case toRetornoTipoCobrancaAlterado: return "Tipo de cobrança alterado";
    case toRetornoDespesasProtesto: return "Despesas com protesto";
    case toRetornoDespesasSustacaoProtesto: return "Despesas com sustação de protesto";
    case toRetornoProtestoOuSustacaoEstornado: return "Protesto ou sustação estornado";
    case toRetornoDebitoTarifas: return "Débito de tarifas";
    case toRetornoOutrasOcorrencias: return "Outra ocorrência de retorno";
    default: return "Outra ocorrência não identificada";
    }
}

// The name and registration of a party, its address and its bank account.
void Pessoa(rtl::TStringList& r, const TboPessoa& p, const TboCedente* cedente) {
    // The kind of registration picks both the label and the mask, so the number is expected as
    // bare digits in the first two cases.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        // Three groups of three digits and two: 123.456.789-01.
        r.Add(" Nome / CPF      : " + p.Nome + " / " + AplicarMascara("!###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
        break;
    case tiPessoaJuridica:
        // Groups of two, three, three, four and two digits: 12345678000195 reads
        // 12.345.678/0001-95. Each punctuation mark is escaped for the mask, and the backslash is
        // doubled for C++.
        r.Add(" Nome / CNPJ     : " + p.Nome + " / " +
              AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
        break;
    // With no known grouping for the number, it is shown exactly as stored.
    default: r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
    }
    const TboEndereco& e = p.Endereco;
    // String concatenation is a template and ignores user conversions, so a TextoCurto cannot be
    // an operand of it. Binding to const std::string& converts first, without copying the text.
    const std::string& estado = e.Estado;
    const std::string& cep = e.CEP;
    // The parts are joined just for the test: one filled part is enough for the line. The line
    // then carries all its separators, so an address with only a city still shows the dashes
    // around the blank parts.
    if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + estado + cep))
        r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " +
              e.Cidade + " - " + estado + " - " + AplicarMascara("#####\\-##;0; ", cep));
    const TboContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides: an agency or account number without it is not shown.
    if (Preenchido(c.Banco.Codigo()))
        r.Add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / " +
              rtl::Trim(c.CodigoAgencia) + " / " + rtl::Trim(c.NumeroConta) + "-" + rtl::Trim(c.DigitoConta));
    // The pointer is null for a party that is not the cedente, and testing it first keeps the
    // dereferences from running. Either the code or its digit is enough for the line.
    if (cedente && Preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r.Add(" Código cedente  : " + rtl::Trim(cedente->CodigoCedente) + "-" +
              rtl::Trim(cedente->DigitoCodigoCedente));
}

// Appends one title to the caller's list, in the order the reader sees it. Texts and dates that
// are not filled leave no line, so the number of lines varies from title to title; the occurrence
// and the document value are there for every title.
void Titulo(rtl::TStringList& r, const TboTitulo& t) {
    r.Add("");
    // The label has to be a std::string, since two character pointers cannot be added.
    r.Add(std::string("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia));
    if (Preenchido(t.MotivoRejeicaoComando)) r.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
    if (Preenchido(t.SeuNumero)) r.Add("Seu número       : " + t.SeuNumero);
    if (Preenchido(t.NossoNumero)) {
        std::string nn = "Nosso número     : " + t.NossoNumero;
        // The digit is calculated only when the account asks for it, giving for example 123-7. The
        // calculation raises when the bank has no class or no such function, and nothing here
        // catches that, so GerarRelatorio then ends without returning a list.
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) nn += "-" + t.CalcularDigitoNossoNumero();
        r.Add(std::move(nn));
    }
    if (Preenchido(t.Carteira)) r.Add("Carteira         : " + t.Carteira);
    if (Preenchido(t.NumeroDocumento)) r.Add("Número documento : " + t.NumeroDocumento);

    // Zero is the value a title's dates start with and stands for a date not given.
    if (t.DataDocumento != 0) r.Add("Data documento   : " + Data(t.DataDocumento));
    if (t.DataVencimento != 0) r.Add("Data vencimento  : " + Data(t.DataVencimento));
    if (t.DataOcorrencia != 0) r.Add("Data ocorrência  : " + Data(t.DataOcorrencia));
    if (t.DataCredito != 0) r.Add("Data crédito     : " + Data(t.DataCredito));

    // Compared with below so that optional amounts appear only when positive; a negative one is
    // left out just as a zero is.
    const rtl::Currency zero;
    r.Add("Valor documento  : " + Dinheiro(t.ValorDocumento));
    if (t.ValorDespesaCobranca > zero) r.Add("Despesa cobrança : " + Dinheiro(t.ValorDespesaCobranca));
    // Date and amount of the abatement are tested separately, so either can appear without the
    // other.
    if (t.DataAbatimento != 0) r.Add("Abatimento até   : " + Data(t.DataAbatimento));
    if (t.ValorAbatimento > zero) r.Add("Valor abatimento : " + Dinheiro(t.ValorAbatimento));
    if (t.ValorDesconto > zero) {
        // The date changes how the same amount reads: with it the amount is labelled per day,
        // without it as a single value. A date with no positive amount shows nothing.
        if (t.DataDesconto != 0) {
            r.Add("Desconto até     : " + Data(t.DataDesconto));
            r.Add("Vr. desconto/dia : " + Dinheiro(t.ValorDesconto));
        } else {
            r.Add("Valor desconto   : " + Dinheiro(t.ValorDesconto));
        }
    }
    if (t.ValorMoraJuros > zero) {
        // Follows the same rule as the discount, with the date as the first day of interest.
        if (t.DataMoraJuros != 0) {
            r.Add("Juros a partir de: " + Data(t.DataMoraJuros));
            r.Add("Valor juros/dia  : " + Dinheiro(t.ValorMoraJuros));
        } else {
            r.Add("Valor mora/juros : " + Dinheiro(t.ValorMoraJuros));
        }
    }
    if (t.ValorOutrosCreditos > zero) r.Add("Outros acréscimos: " + Dinheiro(t.ValorOutrosCreditos));
    if (t.ValorIOF > zero) r.Add("Valor IOF        : " + Dinheiro(t.ValorIOF));
    // Shown only with a credit date, and worked out here instead of read from a field. A document
    // of 100.00 with charge cost 2.00, abatement 5.00, discount 3.00, interest 1.00, other credits
    // 0.50 and other expenses 0.25 gives 91.25.
    if (t.DataCredito != 0)
        r.Add("Valor do crédito : " +
              Dinheiro(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                       t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    if (t.DataProtesto != 0) r.Add("Protestar em     : " + Data(t.DataProtesto));
    if (t.DataBaixa != 0) r.Add("Baixar em        : " + Data(t.DataBaixa));

    r.Add("CEDENTE");
    // The same object goes in twice: as the TboPessoa whose common data is printed, and as the
    // TboCedente that holds the code.
    Pessoa(r, t.Cedente, &t.Cedente);
    r.Add("SACADO");
    // Null, because the payer has no cedente code to print.
    Pessoa(r, t.Sacado, nullptr);

    // The instructions go as one item, so the text shows them followed by an empty line.
    const std::string instrucoes = t.Instrucoes.Text();
    if (Preenchido(instrucoes)) {
        r.Add("<INSTRUÇÕES>     :");
        r.Add(instrucoes);
    }
    r.Add("");
    // Hyphens close each title, while the rules of equals signs enclose the file's heading.
    r.Add(std::string(80, '-'));
}

}  // namespace

// Builds a new list on each call and leaves the collection unchanged. The heading is always nine
// items, from the first rule to the second, so a collection without titles gives just those nine.
rtl::TStringList TboCobranca::GerarRelatorio() const {
    rtl::TStringList r;
    r.Add(std::string(80, '='));
    r.Add("");
    r.Add("Nome do arquivo  : " + NomeArquivo);
    r.Add("Número do arquivo: " + std::to_string(NumeroArquivo));
    r.Add("Data do arquivo  : " + rtl::DateTimeToStr(DataArquivo));
    switch (LayoutArquivo) {
    case laCNAB240: r.Add("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r.Add("Layout do arquivo: CNAB400"); break;
    // Covers laOutro as well as a value outside the enumeration, so the heading keeps its layout
    // line.
    default: r.Add("Layout do arquivo: Outro");
    }
    switch (TipoMovimento) {
    case tmRemessa: r.Add("Tipo de movimento: Remessa"); break;
    case tmRetorno: r.Add("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r.Add("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r.Add("Tipo de movimento: Retorno - Teste"); break;
    default: r.Add("Tipo de movimento: Outro");
    }
    r.Add("");
    r.Add(std::string(80, '='));
    // Titles come out in the order the collection holds them, each adding to the same list.
    for (int i = 0; i < Titulos.Count(); ++i) Titulo(r, Titulos.Items(i));
    return r;
}

}  // namespace boleto
