/*
 * Fills five global lists from constant tables and frees them again. CriarMapasCampos builds each
 * list privately and publishes all five together, so the first pointer alone tells whether they
 * exist. LiberarMapasCampos sets the pointers back to null, which lets a later call build them
 * again. The pointers are plain globals without a lock, so building, freeing and use must not
 * overlap between threads.
 */
#include "boleto/MapaCampos.h"

#include <cctype>
#include <exception>

namespace boleto {

TMapaCampos* MapaCamposTitulo = nullptr;
TMapaCampos* MapaTipoImpressao = nullptr;
TMapaCampos* MapaCamposCedente = nullptr;
TMapaCampos* MapaCamposConta = nullptr;
TMapaCampos* MapaCamposConvenio = nullptr;

namespace {

// The slip fields: the entry text is the dataset column.
struct CampoTitulo {
    // Used twice by CriarMapasCampos: as the entry text that IndexOf searches and as
    // NomeColunaDataSet.
    const char* coluna;
    TJSONTipoCampo tipo;
    // Becomes NomeColunaAPI; IndexOf does not look at it.
    const char* api;
};
// The row order is the index order seen through Strings and Objects, so a row put in the middle
// shifts those after it. VALOR is the one money field and hibrido the one boolean; the other rows,
// dates and rates included, are declared as text.
const CampoTitulo kCamposTitulo[] = {
    {"LOCAL_PAGAMENTO", tpString, "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", tpString, "CedenteConvenioNumero"},
    {"CODIGO_BANCO", tpString, "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", tpString, "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", tpString, "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", tpString, "SacadoEnderecoNumero"},
    {"BAIRRO", tpString, "SacadoEnderecoBairro"},
    {"CEP", tpString, "SacadoEnderecoCep"},
    {"CIDADE", tpString, "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", tpString, "SacadoEnderecoComplemento"},
    {"ENDERECO", tpString, "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", tpString, "SacadoEnderecoPais"},
    {"UF", tpString, "SacadoEnderecoUf"},
    {"NOME_CLIENTE", tpString, "SacadoNome"},
    {"SacadoTelefone", tpString, "SacadoTelefone"},
    {"SacadoCelular", tpString, "SacadoCelular"},
    {"DATA_EMISSAO", tpString, "TituloDataEmissao"},
    {"DATA_VENCIMENTO", tpString, "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", tpString, "TituloNossoNumero"},
    {"NUMERO_TITULO", tpString, "TituloNumeroDocumento"},
    {"VALOR", tpMoney, "TituloValor"},
    {"ACEITE_COBRANCA", tpString, "TituloAceite"},
    {"TituloDocEspecie", tpString, "TituloDocEspecie"},
    {"", tpString, "TituloCodDesconto"},
    {"DATA_DESCONTO", tpString, "TituloDataDesconto"},
    {"DESCONTO", tpString, "TituloValorDescontoTaxa"},
    {"", tpString, "TituloCodDesconto2"},
    {"", tpString, "TituloDataDesconto2"},
    {"", tpString, "TituloValorDescontoTaxa2"},
    {"", tpString, "TituloCodigoJuros"},
    {"", tpString, "TituloDataJuros"},
    {"", tpString, "TituloValorJuros"},
    {"TituloCodigoMulta", tpString, "TituloCodigoMulta"},
    {"TituloDataMulta", tpString, "TituloDataMulta"},
    {"MULTA", tpString, "TituloValorMultaTaxa"},
    {"CODIGO_PROTESTO", tpString, "titulocodprotesto"},
    {"DIAS_PROTESTO", tpString, "TituloPrazoProtesto"},
    {"", tpString, "TituloCodBaixaDevolucao"},
    {"", tpString, "TituloPrazoBaixa"},
    {"", tpString, "TituloSacadorAvalista"},
    {"", tpString, "TituloSacadorAvalistaEndereco"},
    {"", tpString, "TituloSacadorAvalistaCidade"},
    {"", tpString, "TituloSacadorAvalistaCEP"},
    {"", tpString, "TituloSacadorAvalistaUF"},
    {"", tpString, "TituloInscricaoSacadorAvalista"},
    {"", tpString, "TituloEmissaoBoleto"},
    {"", tpString, "TituloCategoria"},
    {"", tpString, "TituloPostagemBoleto"},
    {"", tpString, "TituloCodEmissaoBloqueto"},
    {"", tpString, "TituloOutrosAcrescimos"},
    {"", tpString, "TituloInformacoesAdicionais"},
    {"", tpString, "TituloInstrucoes"},
    {"", tpString, "TituloParcela"},
    {"", tpString, "TituloVariacaoCarteira"},
    {"", tpString, "TituloCodigoReferencia"},
    {"", tpString, "TituloTipoCobranca"},
    {"hibrido", tpBoolean, "hibrido"},
};

// The lists whose entry text is the service's field: only the type is set.
struct CampoServico {
    // Becomes the entry text alone; Preencher leaves both names inside the mapping empty.
    const char* campo;
    TJSONTipoCampo tipo;
};
const CampoServico kCamposCedente[] = {
    // clang-format off
    {"CedenteRazaoSocial", tpString},         {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},             {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},      {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},      {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},  {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
    // clang-format on
};
const CampoServico kCamposConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};
// Unlike the assignor list, this one mixes types: flags are booleans, and Conta and
// ConvenioDensidaDeRemessa are integers.
const CampoServico kCamposConvenio[] = {
    // clang-format off
    {"ConvenioNumero", tpString},        {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},      {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString}, {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},                {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},         {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},     {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
    // clang-format on
};

// N is deduced from the array, so a row added to a table is picked up without a count to maintain.
// Rows are appended after whatever `mapa` already holds.
template <size_t N>
void Preencher(TMapaCampos& mapa, const CampoServico (&campos)[N]) {
    for (const auto& c : campos) mapa.AddObject(c.campo, std::make_unique<TDeDadosParaJSON>("", "", c.tipo));
}

// Compares byte by byte with the C locale's tolower. The casts to unsigned char are needed because
// tolower is undefined for negative values other than EOF, which a plain char may hold for
// accented letters.
bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Takes over the mapping and appends without looking for an equal text, so a repeated text gets a
// second entry that IndexOf never reaches.
void TMapaCampos::AddObject(std::string texto, std::unique_ptr<TDeDadosParaJSON> mapa) {
    itens_.emplace_back(std::move(texto), std::move(mapa));
}

// A linear search from the front, as the list is unsorted: on the slip list "valor" matches
// "VALOR" and gives 22, counted from 0.
int TMapaCampos::IndexOf(std::string_view texto) const {
    for (size_t i = 0; i < itens_.size(); ++i)
        if (IguaisSemCaixa(itens_[i].first, texto)) return static_cast<int>(i);
    return -1;
}

// Pointers obtained earlier from Objects dangle after this call; the list itself stays usable and
// empty.
void TMapaCampos::LiberarObjetos() {
    for (auto& [texto, mapa] : itens_) {
        try {
            mapa.reset();
        } catch (...) {
            // the next mapping is freed all the same
        }
    }
    itens_.clear();
}

void CriarMapasCampos() {
    // One pointer stands for all five, which holds because they are set together below and cleared
    // together in LiberarMapasCampos.
    if (MapaCamposTitulo) return;
    // The lists stay in local owners while they are filled. If an allocation throws, they are
    // freed on the way out and the globals remain null, so a later call can try again.
    auto titulo = std::make_unique<TMapaCampos>();
    auto tipoImpressao = std::make_unique<TMapaCampos>();
    auto cedente = std::make_unique<TMapaCampos>();
    auto conta = std::make_unique<TMapaCampos>();
    auto convenio = std::make_unique<TMapaCampos>();
    for (const auto& c : kCamposTitulo)
        titulo->AddObject(c.coluna, std::make_unique<TDeDadosParaJSON>(c.coluna, c.api, c.tipo));
    // A list of its own with a single entry, whose column and service field have different names,
    // hence the direct call instead of Preencher.
    tipoImpressao->AddObject("TIPO_IMPRESSAO_PLUGBOLETO", std::make_unique<TDeDadosParaJSON>(
                                                              "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger));
    Preencher(*cedente, kCamposCedente);
    Preencher(*conta, kCamposConta);
    Preencher(*convenio, kCamposConvenio);
    // From here on nothing can throw, as release only hands over a pointer, so the globals never
    // end up partly set.
    MapaCamposTitulo = titulo.release();
    MapaTipoImpressao = tipoImpressao.release();
    MapaCamposCedente = cedente.release();
    MapaCamposConta = conta.release();
    MapaCamposConvenio = convenio.release();
}

void LiberarMapasCampos() {
    // Walks over the addresses of the variables, not their values, so that each global itself can
    // be set to null.
    for (TMapaCampos** mapa :
         {&MapaCamposTitulo, &MapaTipoImpressao, &MapaCamposCedente, &MapaCamposConta, &MapaCamposConvenio}) {
        // Ownership moves to a local and the global is cleared before the mappings are freed, so
        // it does not point to a list being dismantled. The list object goes at the end of each
        // pass.
        std::unique_ptr<TMapaCampos> lista(*mapa);
        *mapa = nullptr;
        // A null pointer is skipped, so freeing twice or before any building does nothing.
        if (lista) lista->LiberarObjetos();
    }
}

}  // namespace boleto
