/*
 * Copies the parties of a slip field by field and resolves a bank's code, digit and name. Assign
 * runs downwards: the assignor calls the person, which calls address and account, and the account
 * calls its bank. Since the copies are listed by hand, a new field is left out until it is added
 * here.
 */
#include "boleto/Pessoa.h"

#include "boleto/BancoRegistro.h"
#include "boleto/Campos.h"
#include "boleto/Modulos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

void TboEndereco::Assign(const TboEndereco& AEndereco) {
    Rua = AEndereco.Rua;
    Numero = AEndereco.Numero;
    Complemento = AEndereco.Complemento;
    Bairro = AEndereco.Bairro;
    Cidade = AEndereco.Cidade;
    Estado = AEndereco.Estado;
    CEP = AEndereco.CEP;
    EMail = AEndereco.EMail;
}

void TboBanco::SetCodigo(std::string_view codigo) {
    std::string c = AjustarCampo(codigo, 3, false, '0');
    // Codigo_ is therefore either empty or a normalised code, which Digito relies on to tell
    // whether there is a bank.
    Codigo_ = c == "000" ? std::string() : std::move(c);
}

std::string TboBanco::Digito() const {
    if (Codigo_.empty()) return {};
    // For "001" the sum is 2, so the digit is 11 - 2 = 9.
    return CalcularModulo11(Codigo_, 9, false);
}

std::string TboBanco::Nome() const {
    const std::string codigo = AjustarCampo(Codigo_, 3, false, '0');
    // The name comes from the registered bank class, so registration must have run before this
    // call.
    const TboBancoClasse* classe = ClasseDoBanco(codigo);
    if (!classe) throw rtl::Exception("O banco " + codigo + " não está disponível");
    if (!classe->GetNomeBanco) throw rtl::Exception("O nome do banco " + codigo + " não está disponível");
    return classe->GetNomeBanco();
}

void TboBanco::Assign(const TboBanco& ABanco) { SetCodigo(ABanco.Codigo_); }

void TboContaBancaria::Assign(const TboContaBancaria& AContaBancaria) {
    const TboContaBancaria& c = AContaBancaria;
    Banco.Assign(c.Banco);
    CodigoAgencia = c.CodigoAgencia;
    DigitoAgencia = c.DigitoAgencia;
    PostoAgencia = c.PostoAgencia;
    NumeroConta = c.NumeroConta;
    DigitoConta = c.DigitoConta;
    NomeCliente = c.NomeCliente;
    TipoConta = c.TipoConta;
    UsoBanco = c.UsoBanco;
    TipoContrato = c.TipoContrato;
    NumeroContrato = c.NumeroContrato;
    DigitoContrato = c.DigitoContrato;
}

void TboPessoa::Assign(const TboPessoa& APessoa) {
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TboCedente::Assign(const TboCedente& ACedente) {
    // The qualifier is required: a plain Assign would pick this same method and recurse without
    // end.
    TboPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}

}  // namespace boleto
