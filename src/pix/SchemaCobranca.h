#pragma once
// The charges of the PIX interface: the immediate charge ("/cob") and the
// due-date charge ("/cobv"), as asked for, as answered and, for the due-date
// charge, as revised. Amounts are held with four decimals (rtl::Currency)
// and written with two; dates as "yyyy-mm-dd", moments in RFC 3339.
//
// Writing leaves out what is empty: a text, a zero amount or count, an
// object with nothing in it. A due-date charge's days of validity go with
// its due date even when 0, since the interface reads a missing value as 30.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "pix/SchemaLocation.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace pix {

enum TCindraPIXStatusCobranca : int {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP,
};
std::string StatusCobrancaToString(TCindraPIXStatusCobranca status);  // "" for stcNENHUM
TCindraPIXStatusCobranca StringToStatusCobranca(const std::string& texto);

// Modalities are written as the interface's numbers; the enumerations give
// the numbers their names.
enum TCindraPIXValoresModalidade : int { pvmNenhuma, pvmValorFixo, pvmPercentual };
enum TCindraPIXJurosModalidade : int {
    pjmNenhum,
    pjmValorDiasCorridos,
    pjmPercentualDiaDiasCorridos,
    pjmPercentualMesDiasCorridos,
    pjmPercentualAnoDiasCorridos,
    pjmValorDiasUteis,
    pjmPercentualDiaDiasUteis,
    pjmPercentualMesDiasUteis,
    pjmPercentualAnoDiasUteis,
};
enum TCindraPIXDescontoModalidade : int {
    pdmNenhum,
    pdmValorFixo,
    pdmPercentual,
    pdmValorAntecipacaoDiaCorrido,
    pdmValorAntecipacaoDiaUtil,
    pdmPercentualAntecipacaoDiaCorrido,
    pdmPercentualAntecipacaoDiaUtil,
};

struct TCindraPIXCalendarioCob {
    rtl::TDateTime criacao = 0;
    int expiracao = 0;  // seconds
};

struct TCindraPIXCalendarioCobV {
    rtl::TDateTime criacao = 0;
    rtl::TDateTime dataDeVencimento = 0;
    int validadeAposVencimento = 0;  // days
};

// The payer: a CPF or a CNPJ with the name.
struct TCindraPIXDevedor {
    std::string cpf;
    std::string cnpj;
    std::string nome;
};

struct TCindraPIXValor {
    rtl::Currency original;
    bool modalidadeAlteracao = false;  // the payer may change the amount
};

// Fine or interest: modality and value or percentage.
struct TCindraPIXModalidadeValor {
    int modalidade = 0;
    rtl::Currency valorPerc;
};

struct TCindraPIXDescontoDataFixa {
    rtl::TDateTime data = 0;
    rtl::Currency valorPerc;
};

struct TCindraPIXDesconto {
    int modalidade = 0;
    rtl::Currency valorPerc;
    std::vector<TCindraPIXDescontoDataFixa> descontosDataFixa;  // "descontoDataFixa"
};

struct TCindraPIXValorCobV {
    rtl::Currency original;
    TCindraPIXModalidadeValor multa;
    TCindraPIXModalidadeValor juros;
    TCindraPIXDesconto desconto;
};

// The location of a charge as the charge's answer carries it.
struct TCindraPIXLocationCob {
    std::int64_t id = 0;
    std::string location;
    TCindraPIXTipoCobranca tipoCob = tcoNenhuma;
    rtl::TDateTime criacao = 0;
};

// One PIX payment received for a charge.
struct TCindraPIXPagamento {
    std::string endToEndId;
    std::string txid;
    rtl::Currency valor;
    rtl::TDateTime horario = 0;
    std::string infoPagador;
};

// Every record reads its JSON from an object (anything else raises the JSON
// reader's exception); fields missing or of another type stay empty.
class TCindraPIXRegistroJSON {
public:
    virtual ~TCindraPIXRegistroJSON() = default;
    virtual void Clear() = 0;
    std::string AsJSON() const;
    void SetAsJSON(const std::string& json);

protected:
    virtual void Escrever(nlohmann::ordered_json& j) const = 0;
    virtual void Ler(const nlohmann::json& j) = 0;
};

class TCindraPIXCobSolicitada : public TCindraPIXRegistroJSON {
public:
    TCindraPIXCalendarioCob calendario;
    TCindraPIXDevedor devedor;
    TCindraPIXValor valor;
    std::string chave;
    std::string solicitacaoPagador;

    void Clear() override { *this = TCindraPIXCobSolicitada(); }

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

// The revision of an immediate charge: what changes, with the new status.
class TCindraPIXCobRevisada : public TCindraPIXCobSolicitada {
public:
    void Clear() override { *this = TCindraPIXCobRevisada(); }
    TCindraPIXStatusCobranca status = stcNENHUM;

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

class TCindraPIXCobGerada : public TCindraPIXCobSolicitada {
public:
    void Clear() override { *this = TCindraPIXCobGerada(); }
    std::string txid;
    int revisao = 0;
    TCindraPIXLocationCob loc;
    std::string location;
    TCindraPIXStatusCobranca status = stcNENHUM;
    std::string pixCopiaECola;

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

class TCindraPIXCobCompleta : public TCindraPIXCobGerada {
public:
    void Clear() override { *this = TCindraPIXCobCompleta(); }
    std::vector<TCindraPIXPagamento> pix;

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

class TCindraPIXCobVSolicitada : public TCindraPIXRegistroJSON {
public:
    TCindraPIXCalendarioCobV calendario;
    TCindraPIXDevedor devedor;
    TCindraPIXValorCobV valor;
    std::string chave;
    std::string solicitacaoPagador;

    void Clear() override { *this = TCindraPIXCobVSolicitada(); }

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

// The revision of a due-date charge: what changes, with the new status.
class TCindraPIXCobVRevisada : public TCindraPIXCobVSolicitada {
public:
    void Clear() override { *this = TCindraPIXCobVRevisada(); }
    TCindraPIXStatusCobranca status = stcNENHUM;

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

class TCindraPIXCobVGerada : public TCindraPIXCobVSolicitada {
public:
    void Clear() override { *this = TCindraPIXCobVGerada(); }
    std::string txid;
    int revisao = 0;
    TCindraPIXLocationCob loc;
    TCindraPIXStatusCobranca status = stcNENHUM;
    std::string pixCopiaECola;

protected:
    void Escrever(nlohmann::ordered_json& j) const override;
    void Ler(const nlohmann::json& j) override;
};

}  // namespace pix
