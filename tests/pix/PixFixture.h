#pragma once
// A component and bank 341's provider wired to a fresh stand-in of the bank,
// trusting only the test CA.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BankStandIn.h"
#include "TestPki.h"
#include "pix/ImplantacaoPix.h"
#include "pix/PixCDLoc.h"
#include "pix/PixCDPSPItau.h"
#include "platform/rtl/DateTime.h"

namespace pixtest {

// The test PKI, made once per test program.
struct Pki {
    testpki::Authority ca{"banco"};
    testpki::KeyAndCert server = ca.Server("servidor", {"localhost"}, {"127.0.0.1"});
    testpki::KeyAndCert client = ca.Client("cliente", "cliente-teste");
    static Pki& Get() {
        static Pki pki;
        return pki;
    }
};

// Points the charge facade's providers at `bank`, trusting only the test
// CA, for the life of the object.
class StandInDeployment {
public:
    explicit StandInDeployment(const standin::BankStandIn& bank) {
        pix::TImplantacaoPix implantacao;
        implantacao.Hosts = {bank.Url(), bank.Url(), bank.Url()};
        implantacao.ArquivoCA = Pki::Get().ca.CaFile();
        pix::DefinirImplantacaoPix(implantacao);
    }
    ~StandInDeployment() { pix::DefinirImplantacaoPix({}); }
    StandInDeployment(const StandInDeployment&) = delete;
    StandInDeployment& operator=(const StandInDeployment&) = delete;
};

inline const char* kSandboxBase = "/sandboxapi/pix_recebimentos_ext_v2/v2";
inline const char* kProducaoBase = "/pix_recebimentos/v2";

// A path of the PIX interface in the sandbox.
inline std::string Sandbox(const std::string& path) { return std::string(kSandboxBase) + path; }

// The requests of `method` the stand-in took for paths under the sandbox's
// `prefixo`, in the order they came.
inline std::vector<standin::Recorded> SandboxRequests(const standin::BankStandIn& bank, const std::string& method,
                                                      const std::string& prefixo) {
    std::vector<standin::Recorded> out;
    for (auto& r : bank.Requests())
        if (r.method == method && r.path.rfind(Sandbox(prefixo), 0) == 0) out.push_back(r);
    return out;
}

class PixFixture : public ::testing::Test {
protected:
    standin::BankStandIn bank{Pki::Get().server, Pki::Get().ca};
    pix::TPixCDLoc pixcd;
    pix::TPixCDPSPItau psp;

    void SetUp() override {
        psp.Http().SetCAFile(Pki::Get().ca.CaFile());
        psp.Hosts = {bank.Url(), bank.Url(), bank.Url()};
        pixcd.SetPSP(&psp);
        pixcd.TimeOut = 5000;
        psp.SetClientID(bank.ClientId);
        psp.SetClientSecret(bank.ClientSecret);
        pixcd.Recebedor().SetNome("Frigorífico Vorla Ltda");
        pixcd.Recebedor().SetCidade("Araçatuba");
        pixcd.Recebedor().SetUF("SP");
        pixcd.DadosAutomacao().NomeAplicacao = "Expedicao";
    }
    void TearDown() override { rtl::ResetClock(); }

    // Production with the client certificate and key as files.
    void Producao() {
        pixcd.Ambiente = pix::ambProducao;
        psp.SetArquivoCertificado(Pki::Get().client.certFile);
        psp.SetArquivoChavePrivada(Pki::Get().client.keyFile);
    }

    // Answers `path` (under the sandbox base) with the given status and body.
    void Responder(const std::string& path, int status, const std::string& body,
                   const std::string& type = "application/json") {
        bank.On(path, [status, body, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }

    // One endpoint call the way endpoint operations make it.
    int Acessar(const std::string& method, const std::string& endpoint, std::string& resposta) {
        psp.PrepararHTTP();
        int code = 0;
        psp.AcessarEndPoint(method, endpoint, resposta, code);
        return code;
    }
};

// `data` as "gzip", "zlib" or "zip" (one deflated entry) bytes.
std::string Comprimir(const std::string& kind, const std::string& data);

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace pixtest
