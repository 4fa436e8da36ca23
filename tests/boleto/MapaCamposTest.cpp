// The field maps of the outside registration service: built by the engine's
// initialization, with the service's vocabulary, and freed at unload.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boleto/Inicializacao.h"
#include "boleto/MapaCampos.h"

using namespace boleto;

namespace {

class MapaCampos : public ::testing::Test {
protected:
    // The lists are global and one test frees them, so each test has them built before it starts.
    void SetUp() override { Inicializar(); }
};

// Expected content of one map entry: its text, then the dataset column, service field and JSON
// type held by the object attached to it.
struct Entrada {
    const char* texto;
    const char* coluna;
    const char* api;
    TJSONTipoCampo tipo;
};

void Confere(const TMapaCampos& mapa, int indice, const Entrada& e) {
    // Adds the row number to a failure, since the same four checks run for many rows. The row must
    // exist, as its object is dereferenced.
    SCOPED_TRACE(indice);
    EXPECT_EQ(mapa.Strings(indice), e.texto);
    EXPECT_EQ(mapa.Objects(indice)->NomeColunaDataSet, e.coluna);
    EXPECT_EQ(mapa.Objects(indice)->NomeColunaAPI, e.api);
    EXPECT_EQ(mapa.Objects(indice)->TipoDoCampoJSON, e.tipo);
}

}  // namespace

TEST_F(MapaCampos, FiveListsOfTheServicesVocabulary) {
    struct Lista {
        TMapaCampos* mapa;
        int entradas;
    };
    // The global pointers are copied here, after SetUp has built the lists they point to.
    const Lista listas[] = {{MapaCamposTitulo, 59},
                            {MapaTipoImpressao, 1},
                            {MapaCamposCedente, 11},
                            {MapaCamposConta, 10},
                            {MapaCamposConvenio, 15}};
    for (const auto& l : listas) {
        // A missing list has to stop the test, since the next line and the rows below dereference
        // it.
        ASSERT_NE(l.mapa, nullptr);
        EXPECT_EQ(l.mapa->Count(), l.entradas);
    }
    // Rows of the slip list, where the entry text is the dataset column.
    Confere(*MapaCamposTitulo, 0, {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString});
    Confere(*MapaCamposTitulo, 22, {"VALOR", "VALOR", "TituloValor", tpMoney});
    Confere(*MapaCamposTitulo, 25, {"", "", "TituloCodDesconto", tpString});
    Confere(*MapaCamposTitulo, 37, {"CODIGO_PROTESTO", "CODIGO_PROTESTO", "titulocodprotesto", tpString});
    Confere(*MapaCamposTitulo, 57, {"", "", "TituloTipoCobranca", tpString});
    // Index 58 is the last of 59 entries. The cedente, account and agreement lists are checked at
    // their last rows too, 10, 9 and 14, so a row inserted or dropped earlier shows up as a shift.
    Confere(*MapaCamposTitulo, 58, {"hibrido", "hibrido", "hibrido", tpBoolean});
    Confere(*MapaTipoImpressao, 0,
            {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger});
    // The other lists name the service's field in the entry and set only the type.
    Confere(*MapaCamposCedente, 0, {"CedenteRazaoSocial", "", "", tpString});
    Confere(*MapaCamposCedente, 10, {"CedenteEmail", "", "", tpString});
    Confere(*MapaCamposConta, 8, {"ContaValidacaoAtiva", "", "", tpBoolean});
    Confere(*MapaCamposConta, 9, {"ContaImpressaoAtualizada", "", "", tpBoolean});
    Confere(*MapaCamposConvenio, 8, {"Conta", "", "", tpInteger});
    Confere(*MapaCamposConvenio, 9, {"ConvenioDensidaDeRemessa", "", "", tpInteger});
    Confere(*MapaCamposConvenio, 14, {"ConvenioNossoNumeroBanco", "", "", tpBoolean});
}

TEST_F(MapaCampos, TheSlipListsEmptyEntriesTypesAndSharedNames) {
    const TMapaCampos& m = *MapaCamposTitulo;
    int vazias = 0;
    // Names are gathered in list order and compared as whole vectors, so an extra, missing or
    // moved name fails the test.
    std::vector<std::string> dinheiro, logicos, mesmoNome;
    std::set<std::string> apis;
    for (int i = 0; i < m.Count(); ++i) {
        const TDeDadosParaJSON& o = *m.Objects(i);
        EXPECT_EQ(m.Strings(i), o.NomeColunaDataSet) << "the entry text is the column, " << i;
        EXPECT_FALSE(o.NomeColunaAPI.empty()) << i;
        // A set drops repeats, so its size reaches the 59 entries only if no service field occurs
        // twice.
        apis.insert(o.NomeColunaAPI);
        if (o.NomeColunaDataSet.empty()) ++vazias;
        if (o.TipoDoCampoJSON == tpMoney) dinheiro.push_back(o.NomeColunaDataSet);
        if (o.TipoDoCampoJSON == tpBoolean) logicos.push_back(o.NomeColunaDataSet);
        if (o.NomeColunaDataSet == o.NomeColunaAPI) mesmoNome.push_back(o.NomeColunaDataSet);
    }
    EXPECT_EQ(vazias, 26);
    EXPECT_EQ(apis.size(), 59u) << "every service field once";
    EXPECT_EQ(dinheiro, std::vector<std::string>{"VALOR"});
    EXPECT_EQ(logicos, std::vector<std::string>{"hibrido"});
    EXPECT_EQ(mesmoNome,
              (std::vector<std::string>{"SacadoEnderecoPais", "SacadoTelefone", "SacadoCelular", "TituloDocEspecie",
                                        "TituloCodigoMulta", "TituloDataMulta", "hibrido"}));
    // 26 entries have an empty text, but IndexOf stops at the first, index 25. The others can be
    // told apart only by position or by their service field.
    const int primeiraVazia = m.IndexOf("");
    ASSERT_EQ(primeiraVazia, 25);
    EXPECT_EQ(m.Objects(primeiraVazia)->NomeColunaAPI, "TituloCodDesconto");
    EXPECT_EQ(m.IndexOf("valor"), 22) << "looked up without regard to case";
    EXPECT_EQ(m.IndexOf("NAO_EXISTE"), -1);
}

TEST_F(MapaCampos, FreedAtUnloadListByListAndBuiltAgainByTheNextLoad) {
    Finalizar();
    // The pointers are copied after Finalizar, so this sees the globals as it left them: set to
    // null, not just freed. The second call below relies on that.
    for (TMapaCampos* m : {MapaCamposTitulo, MapaTipoImpressao, MapaCamposCedente, MapaCamposConta, MapaCamposConvenio})
        EXPECT_EQ(m, nullptr);
    Finalizar();  // nothing left to free
    // Building again from null must give a full list, not only a non-null pointer.
    Inicializar();
    ASSERT_NE(MapaCamposConvenio, nullptr);
    EXPECT_EQ(MapaCamposConvenio->Count(), 15);
}
