#pragma once
// The parties of a slip: addresses, banks, bank accounts, people and the
// assignor. Each holder owns its parts; Assign copies only what the design
// says, so a title copied into a collection carries exactly those fields.
#include <string>
#include <string_view>

#include "boleto/Tipos.h"

namespace boleto {

class TboEndereco {
public:
    std::string Rua, Numero, Complemento, Bairro, Cidade;
    TEstado Estado;
    TCEP CEP;
    std::string EMail;

    void Assign(const TboEndereco& AEndereco);
};

// The bank of an account, known by its three-digit code.
class TboBanco {
public:
    // "001" for 1, the last three characters of a longer value; "000" clears it.
    const std::string& Codigo() const { return Codigo_; }
    void SetCodigo(std::string_view codigo);
    // Modulus-11 digit of the code; empty without a code.
    std::string Digito() const;
    // The bank class's display name; raises when the bank or its name is not available.
    std::string Nome() const;

    void Assign(const TboBanco& ABanco);

private:
    std::string Codigo_;
};

class TboContaBancaria {
public:
    TboContaBancaria() = default;
    TboContaBancaria(const TboContaBancaria&) = delete;
    TboContaBancaria& operator=(const TboContaBancaria&) = delete;

    TboBanco Banco;
    std::string CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    std::string BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente, DigitoContaCorrespondente;
    std::string CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    int ImprimirDigitoBoleto = 0;    // 1: the nosso número is shown with its digit
    int NossoNumeroRegraPadrao = 0;  // 1: bank 237's standard nosso-número form
    std::string BoletoResponsabilidade;

    // Copies the bank, agency, account, client, type, bank-use and contract
    // fields; the correspondent fields, CIP, the two switches and
    // BoletoResponsabilidade keep the target's values.
    void Assign(const TboContaBancaria& AContaBancaria);
};

class TboPessoa {
public:
    TboPessoa() = default;
    virtual ~TboPessoa() = default;
    TboPessoa(const TboPessoa&) = delete;
    TboPessoa& operator=(const TboPessoa&) = delete;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC;  // CPF or CNPJ, digits
    std::string Nome, EnderecoCedente, RazaoSocial;
    TboEndereco Endereco;
    TboContaBancaria ContaBancaria;

    void Assign(const TboPessoa& APessoa);
};

// The assignor (beneficiary) of titles.
class TboCedente : public TboPessoa {
public:
    std::string CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente;
    std::string DigitoCodigoCedente, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // As TboPessoa, then the agreement, assignor code and digit, the payer
    // receipt line and Cedente7posicoes; IdentificacaoEmpresa and
    // CodigoEmpresaBanco keep the target's values.
    void Assign(const TboCedente& ACedente);
};

}  // namespace boleto
