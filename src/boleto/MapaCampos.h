#pragma once
// The field vocabulary of an outside boleto-registration service's JSON
// interface: which column of a dataset of slip data feeds which field of the
// service, and as which JSON type. Five lists, built by the engine's
// initialization and freed at unload; nothing in the module reads them, they
// are the reference for a writer of that service's JSON.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boleto {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(std::move(ANomeColunaDataSet)),
          NomeColunaAPI(std::move(ANomeColunaAPI)),
          TipoDoCampoJSON(ATipoDoCampoJSon) {}

    std::string NomeColunaDataSet;  // empty when no column is assigned
    std::string NomeColunaAPI;      // empty in the lists whose entry text names the field
    TJSONTipoCampo TipoDoCampoJSON;
};

// A list of texts, each with its mapping, which the list owns. Kept in the
// order added, not sorted; a text may repeat.
class TMapaCampos {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    const std::string& Strings(int index) const { return itens_.at(static_cast<size_t>(index)).first; }
    TDeDadosParaJSON* Objects(int index) const { return itens_.at(static_cast<size_t>(index)).second.get(); }
    void AddObject(std::string texto, std::unique_ptr<TDeDadosParaJSON> mapa);
    // The first entry whose text matches, without regard to case; -1 when none.
    int IndexOf(std::string_view texto) const;
    // Frees the mappings one by one (a failure to free one does not stop the
    // next), then empties the list.
    void LiberarObjetos();

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// Null before the engine's initialization and after its finalization.
extern TMapaCampos* MapaCamposTitulo;
extern TMapaCampos* MapaTipoImpressao;
extern TMapaCampos* MapaCamposCedente;
extern TMapaCampos* MapaCamposConta;
extern TMapaCampos* MapaCamposConvenio;

// Builds the five lists, in their order, when they are not there.
void CriarMapasCampos();
// Frees the five lists, list by list in the same order, each variable
// emptied.
void LiberarMapasCampos();

}  // namespace boleto
