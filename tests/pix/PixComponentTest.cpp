// The component, the provider base and their helpers, without the network.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "PixFixture.h"
#include "pix/PixCDLoc.h"
#include "pix/PixCDPSPItau.h"
#include "pix/PixUtils.h"
#include "pix/QueryParams.h"

using namespace pix;

// Checks the PIX classes by direct calls, with no server: values are set and read back, URLs are
// computed, and texts and replies are converted. Many tests are tables of inputs and expected
// results run through one loop. Refusals are checked by the exception's message and, for the
// receiver and the key, by the old value still being there. Links between component and provider
// are tested through the lifetimes of local objects, so the order of declarations and scopes
// matters there. Comprimir, defined here in pixtest, builds the compressed inputs for the
// decompression tests.
TEST(PixRecebedor, NameAndCityAreCutAndLoseTheirAccents) {
    TCindraPixRecebedor r;
    r.SetNome("  Frigorífico São João da Boa Vista Ltda  ");
    r.SetCidade(" São José do Rio Preto ");
    r.SetCEP("16.015-000");
    // The outer blanks go first, then the name is cut at 25 characters: the last one kept is the B
    // of Boa.
    EXPECT_EQ(r.Nome(), "Frigorifico Sao Joao da B");
    // Cut at 15 characters, which here falls at the end of Rio.
    EXPECT_EQ(r.Cidade(), "Sao Jose do Rio");
    EXPECT_EQ(r.CEP(), "16015000");
}

TEST(PixRecebedor, StateAndMerchantCodeAreCheckedAndKeepTheOldValueWhenRefused) {
    TCindraPixRecebedor r;
    r.SetUF("SP");
    EXPECT_THROW(r.SetUF("XX"), ECindraPixException);
    EXPECT_EQ(r.UF(), "SP");
    // An empty state is accepted and clears the value, unlike an unknown one.
    r.SetUF("");
    EXPECT_EQ(r.UF(), "");

    struct Case {
        int mcc;
        bool ok;
    };
    // Both ends of the range and their neighbours; 0 is accepted as well, although the message
    // names only 0100-9999.
    const Case cases[] = {{0, true}, {100, true}, {9999, true}, {99, false}, {10000, false}, {-1, false}};
    for (const auto& c : cases) {
        // Set again for each case, so a refused code can be told from the one kept.
        r.SetCodCategoriaComerciante(5411);
        if (c.ok) {
            r.SetCodCategoriaComerciante(c.mcc);
            EXPECT_EQ(r.CodCategoriaComerciante(), c.mcc);
        } else {
            try {
                r.SetCodCategoriaComerciante(c.mcc);
                ADD_FAILURE() << c.mcc << " accepted";
            } catch (const ECindraPixException& e) {
                EXPECT_EQ(e.Message(), "MCC fora da Faixa, 0100-9999");
                EXPECT_EQ(r.CodCategoriaComerciante(), 5411);
            }
        }
    }
}

TEST(PixChave, KeyTypeComesFromTheKeyAndAnInvalidKeyIsRefused) {
    struct Case {
        const char* key;
        TCindraPIXTipoChave type;
    };
    const Case cases[] = {
        {"financeiro@vorla.com.br", tchEmail},
        {"52998224725", tchCPF},
        {"11444777000161", tchCNPJ},
        {"+5518999990000", tchCelular},
        {"123e4567-e89b-12d3-a456-426614174000", tchAleatoria},
    };
    for (const auto& c : cases) {
        TPixCDPSPItau psp;
        // The blanks around the key must be gone when it is read back.
        psp.SetChavePIX(std::string(" ") + c.key + " ");
        EXPECT_EQ(psp.TipoChave(), c.type) << c.key;
        EXPECT_EQ(psp.ChavePIX(), c.key);
    }
    TPixCDPSPItau psp;
    psp.SetChavePIX("52998224725");
    // A CPF with a wrong last digit, a phone without its +, a text without @ and an empty key.
    for (const char* bad : {"52998224724", "18999990000", "sem-arroba", ""}) {
        try {
            psp.SetChavePIX(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const ECindraPixException& e) {
            EXPECT_EQ(e.Message(), std::string("Chave Inválida: ") + bad);
        }
    }
    // After four refusals the key and its type are still those of the last valid call.
    EXPECT_EQ(psp.ChavePIX(), "52998224725");
    EXPECT_EQ(psp.TipoChave(), tchCPF);
    psp.SetTipoChave(tchEmail);  // the type is the key's, whatever is set
    EXPECT_EQ(psp.TipoChave(), tchCPF);
}

// The receiver and the calling application's data are the component's own:
// setting them copies the values, and a later change of the given object
// leaves the component's alone.
TEST(PixComponent, ReceiverAndApplicationDataAreCopiedIn) {
    TPixCDLoc pixcd;
    TCindraPixRecebedor recebedor;
    recebedor.SetNome("Frigorifico Vorla");
    recebedor.SetCidade("Cuiaba");
    recebedor.SetUF("MT");
    recebedor.SetCEP("78000-000");
    pixcd.SetRecebedor(recebedor);
    // Changed after the call, to tell a copy from a reference.
    recebedor.SetNome("Outro");
    EXPECT_EQ(pixcd.Recebedor().Nome(), "Frigorifico Vorla");
    EXPECT_EQ(pixcd.Recebedor().Cidade(), "Cuiaba");
    EXPECT_EQ(pixcd.Recebedor().UF(), "MT");
    EXPECT_EQ(pixcd.Recebedor().CEP(), "78000000");

    TCindraPixDadosAutomacao dados{"Vorla", "11444777000161", "Expedicao", "1.0"};
    pixcd.SetDadosAutomacao(dados);
    dados.NomeAplicacao = "Outra";
    EXPECT_EQ(pixcd.DadosAutomacao().NomeSoftwareHouse, "Vorla");
    EXPECT_EQ(pixcd.DadosAutomacao().CNPJSoftwareHouse, "11444777000161");
    EXPECT_EQ(pixcd.DadosAutomacao().NomeAplicacao, "Expedicao");
    EXPECT_EQ(pixcd.DadosAutomacao().VersaoAplicacao, "1.0");
}

// What the provider shows of itself: it speaks the central bank's standard,
// and its interface version, 2.6.2 unless set, is only shown.
TEST(PixProvider, StandardAndInterfaceVersion) {
    TPixCDPSPItau psp;
    EXPECT_TRUE(psp.IsBacen());
    EXPECT_EQ(psp.APIVersion(), ver262);
    psp.SetAPIVersion(ver260);
    EXPECT_EQ(psp.APIVersion(), ver260);
}

TEST(PixQueryParams, PairsAreEncodedAndDecodedInListOrder) {
    TCindraQueryParams q;
    // The entry without a name is left out of the URL. The accented letter becomes the single byte
    // %E3, its Windows-1252 form, and not the two bytes of UTF-8.
    q.Lines = {"inicio=2024-01-01T00:00:00Z", "=semnome", "nome=João & Maria", "cpf=123"};
    EXPECT_EQ(q.AsURL(), "inicio=2024-01-01T00%3A00%3A00Z&nome=Jo%E3o%20%26%20Maria&cpf=123");

    // The leading blanks and the question mark are skipped, and the last value, a lone blank,
    // comes out empty.
    q.SetAsURL("  ?a=1&b=S%E3o%20Paulo&c= ");
    EXPECT_EQ(q.Lines, (std::vector<std::string>{"a=1", "b=São Paulo", "c="}));
}

TEST(PixUrl, EndpointPathParametersAndQueryMakeTheUrl) {
    TPixCDLoc pixcd;
    TPixCDPSPItau psp;
    pixcd.SetPSP(&psp);
    psp.Hosts.Portal = "https://portal.exemplo";
    // No environment has been set, so this is the sandbox address that applies by default.
    const std::string base = "https://portal.exemplo/sandboxapi/pix_recebimentos_ext_v2/v2";

    psp.URLPathParams = {"7"};
    EXPECT_EQ(psp.CalcularURLEndPoint("GET", " /loc "), base + "/loc/7");

    // A slash inside a parameter is encoded, so the parameter stays one segment of the path.
    psp.URLPathParams = {"a/b c"};
    EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/loc"), base + "/loc/a%2Fb%20c");

    // Emptied so that the last URL has nothing between the endpoint and the query.
    psp.URLPathParams.clear();
    psp.SandboxStatusCode = "500";
    pixcd.Ambiente = ambProducao;
    psp.Hosts.PixProducao = "https://pix.exemplo";
    EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/loc"), "https://pix.exemplo/pix_recebimentos/v2/loc?status_code=500");
}

TEST(PixUrl, ABaseUrlEndingInSlashGivesOneSlashBeforeTheEndpoint) {
    class Provider : public TPixCDPSP {
    protected:
        // Blanks around the address and a slash at its end, both to be removed before the endpoint
        // is joined on.
        std::string ObterURLAmbiente(TCindraPixCDAmbienteLoc) override { return " https://x.exemplo/v2/ "; }
    };
    TPixCDLoc pixcd;
    Provider psp;
    pixcd.SetPSP(&psp);
    EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/loc"), "https://x.exemplo/v2/loc");

    // The base class has no address of its own: a provider that does not override ObterURLAmbiente
    // must raise, not build a URL without a host.
    TPixCDPSP base;
    pixcd.SetPSP(&base);
    try {
        base.CalcularURLEndPoint("GET", "/loc");
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), "Método ObterURLAmbiente não implementado na Classe TPixCDPSP");
    }
}

TEST(PixLink, ComponentAndProviderFollowEachOtherAndForgetTheDestroyed) {
    // Declared before the component, so it is still there if the component logs while being
    // destroyed.
    std::vector<std::string> lines;
    TPixCDLoc pixcd;
    pixcd.QuandoGravarLog = [&](const std::string& l, bool&) { lines.push_back(l); };
    {
        TPixCDPSPItau psp;
        psp.Name = "PSPItau1";
        // Linking from the provider's side must set the component's side too.
        psp.SetCindraPixCD(&pixcd);
        EXPECT_EQ(pixcd.PSP(), &psp);
        EXPECT_EQ(lines.back(), "Atribuindo PSP: TPixCDPSPItau, Nome: PSPItau1");
        TPixCDPSPItau other;
        // A component has one provider: taking another releases the first.
        pixcd.SetPSP(&other);
        EXPECT_EQ(psp.CindraPixCD(), nullptr);
        EXPECT_EQ(other.CindraPixCD(), &pixcd);
        // Linked again so that the provider destroyed at the end of the block is the current one.
        pixcd.SetPSP(&psp);
    }
    EXPECT_EQ(pixcd.PSP(), nullptr);
    EXPECT_EQ(lines.back(), "Removendo PSP: TPixCDPSPItau, Nome: PSPItau1");

    TPixCDPSPItau psp;
    {
        TPixCDLoc owner;
        psp.SetCindraPixCD(&owner);
    }
    // The owner is gone, so the provider must not keep a pointer to it.
    EXPECT_EQ(psp.CindraPixCD(), nullptr);
    try {
        psp.PrepararHTTP();
        ADD_FAILURE();
    } catch (const ECindraPixException& e) {
        EXPECT_EQ(e.Message(), "Componente CindraPSP não atribuido");
    }
}

TEST(PixCredentials, OnlyAChangedClientIdOrSecretDropsTheAuthentication) {
    TPixCDLoc pixcd;
    TPixCDPSPItau psp;
    pixcd.SetPSP(&psp);
    // Supplies a token, so authentication needs no request. A TDateTime counts in days, so the
    // token is good until tomorrow.
    psp.OnAntesAutenticar = [](std::string& token, rtl::TDateTime& validade) {
        token = "manual";
        validade = rtl::Now() + 1;
    };
    psp.SetClientSecret("s1");
    psp.SetClientID("c1");
    psp.VerificarAutenticacao();
    ASSERT_TRUE(psp.Autenticado());
    // The same values again: the token must survive, since only a change makes it unusable.
    psp.SetClientSecret("s1");
    psp.SetClientID("c1");
    EXPECT_TRUE(psp.Autenticado());
    EXPECT_EQ(psp.ClientSecret(), "s1");
    psp.SetClientSecret("s2");
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_EQ(psp.ClientSecret(), "s2");
}

TEST(PixLog, LevelFileAndHandledLines) {
    const std::string file = testpki::Folder() + "/nivel.log";
    // A file left by an earlier run could hold the very lines that must be absent.
    std::filesystem::remove(file);
    TPixCDLoc pixcd;
    pixcd.ArqLOG = file;
    pixcd.NivelLog = 1;
    // Setting tratado tells the component that the line has been dealt with, which keeps it out of
    // the file.
    pixcd.QuandoGravarLog = [](const std::string& l, bool& tratado) { tratado = l == "tratada"; };
    pixcd.RegistrarLog("nível um");
    // Level 4 is above the level of 1 set here, so the line is dropped.
    pixcd.RegistrarLog("nível quatro", 4);
    pixcd.RegistrarLog("tratada");
    const std::string text = pixtest::ReadText(file);
    EXPECT_NE(text.find(" - n\xEDvel um\r\n"), std::string::npos) << "ANSI text with CR LF";
    EXPECT_EQ(text.find("quatro"), std::string::npos);
    EXPECT_EQ(text.find("tratada"), std::string::npos);
    // "dd/mm/yy hh:nn:ss:zzz - "
    ASSERT_GE(text.size(), 24u);
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[8], ' ');
    EXPECT_EQ(text[17], ':');
    EXPECT_EQ(text.substr(21, 3), " - ");

    // The folder does not exist: the line is lost, and logging must not bring down the operation
    // it describes.
    pixcd.ArqLOG = testpki::Folder() + "/sem/pasta/x.log";
    EXPECT_NO_THROW(pixcd.RegistrarLog("perdida"));
}

namespace {

// Compresses in one call. windowBits chooses the wrapper: 15 for zlib, 16 more for gzip, and a
// negative value for raw deflate with none.
std::string Zlib(const std::string& data, int windowBits) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // compressBound allows for zlib's small wrapper; the 64 bytes more leave room for the longer
    // one of gzip, so that a single deflate call with Z_FINISH can end the stream.
    std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace

// Any kind other than gzip and zlib gives a zip.
std::string pixtest::Comprimir(const std::string& kind, const std::string& data) {
    if (kind == "gzip") return Zlib(data, 15 + 16);
    if (kind == "zlib") return Zlib(data, 15);
    // A zip holding one deflated entry.
    const std::string raw = Zlib(data, -15);
    // The n lowest bytes of v, lowest first, as zip headers store numbers: le(20, 2) gives the
    // bytes 0x14 and 0x00.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string name = "resposta.json";
    // Zip keeps the CRC of the data before compression.
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    // The local header in the order the format fixes: signature, version, flags, method 8 for
    // deflate, time and date, CRC, packed and full size, then the lengths of the name and of the
    // extra field. No central directory follows, so the reader has to work from this header.
    return std::string("PK\x03\x04", 4) + le(20, 2) + le(0, 2) + le(8, 2) + le(0, 4) + le(crc, 4) +
           le(static_cast<uint32_t>(raw.size()), 4) + le(static_cast<uint32_t>(data.size()), 4) +
           le(static_cast<uint32_t>(name.size()), 2) + le(0, 2) + name + raw;
}

TEST(PixDecompress, CompressedDataIsRecognisedByItsFirstBytes) {
    const std::string json = R"({"id":7,"location":"pix.exemplo/qr/v2/ab12","texto":"ação"})";
    for (const char* kind : {"gzip", "zlib", "zip"})
        EXPECT_EQ(DescompactarDados(pixtest::Comprimir(kind, json), 1024), json) << kind;
    // Text that starts like none of the three formats comes back unchanged, and so does empty
    // input.
    EXPECT_EQ(DescompactarDados(json, 1024), json);
    EXPECT_EQ(DescompactarDados("", 1024), "");
}

TEST(PixDecompress, DataThatWouldGrowBeyondTheLimitIsRefused) {
    struct Case {
        const char* kind;
        size_t size;
        size_t limit;
        bool ok;
    };
    // The limit is inclusive: 40000 bytes fit in 40000 and one more does not. A limit of 0 means
    // no bytes, not no limit.
    const Case cases[] = {
        {"gzip", 40000, 40000, true}, {"gzip", 40001, 40000, false}, {"zlib", 40001, 40000, false},
        {"zip", 40001, 40000, false}, {"zip", 40000, 40000, true},   {"gzip", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.size) + " in " + std::to_string(c.limit));
        // A repeated letter packs into far less than the 40000-byte limits, so in those cases it
        // is the unpacked size that decides.
        const std::string data(c.size, 'a');
        const std::string packed = pixtest::Comprimir(c.kind, data);
        if (c.ok) {
            EXPECT_EQ(DescompactarDados(packed, c.limit), data);
            continue;
        }
        try {
            DescompactarDados(packed, c.limit);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "resposta descompactada maior que " + std::to_string(c.limit) + " bytes");
        }
    }
}

TEST(PixProblemaRecord, JsonFormKeepsEveryField) {
    TCindraPIXProblema p;
    p.SetAsJSON(R"({"type":"t","title":"Cobrança inválida","status":400,"detail":"d","correlationId":"c",
                    "violacoes":[{"razao":"r","propriedade":"calendario.expiracao","valor":"-1"}]})");
    EXPECT_EQ(p.title, "Cobrança inválida");
    EXPECT_EQ(p.status, 400);
    ASSERT_EQ(p.violacoes.size(), 1u);
    EXPECT_EQ(p.violacoes[0].propriedade, "calendario.expiracao");
    TCindraPIXProblema copy;
    // Written and read once more; equal texts show that nothing is lost on the way.
    copy.SetAsJSON(p.AsJSON());
    EXPECT_EQ(copy.AsJSON(), p.AsJSON());
    EXPECT_ANY_THROW(copy.SetAsJSON("texto"));

    // Fields of another type are read as their JSON text, within reason: a
    // value nested two hundred thousand deep once exhausted the stack.
    const std::string fundo = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        std::string json;
        std::string type;
        std::string razao;
    };
    // An object and a number are kept as their text. The two values nested too deep come out
    // empty, and the violation that holds one is still listed.
    const Case cases[] = {
        {R"({"type":{"a":[1,true]},"violacoes":[{"razao":12}]})", R"({"a":[1,true]})", "12"},
        {R"({"type":)" + fundo + R"(,"violacoes":[{"razao":)" + fundo + "}]}", "", ""},
    };
    for (const auto& c : cases) {
        TCindraPIXProblema lido;
        lido.SetAsJSON(c.json);
        EXPECT_EQ(lido.type, c.type);
        ASSERT_EQ(lido.violacoes.size(), 1u);
        EXPECT_EQ(lido.violacoes[0].razao, c.razao);
    }
}

TEST(PixAnsiText, LogAndUrlTextTravelInWindows1252) {
    struct Case {
        const char* utf8;
        const char* ansi;
    };
    const Case cases[] = {
        // clang-format off
        {"Sao Paulo", "Sao Paulo"},
        {"a\xC3\xA7\xC3\xA3o \xE2\x82\xAC", "a\xE7\xE3o \x80"},   // ç ã €
        {"ok \xE2\x9C\x93", "ok ?"},                               // ✓ has no Windows-1252 form
        {"x\xFFy", "x?y"},                                           // a stray byte is one character
        // clang-format on
    };
    // A character without a Windows-1252 form becomes one question mark, however many bytes it had
    // in UTF-8.
    for (const auto& c : cases) EXPECT_EQ(pix::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(pix::AnsiToUtf8("a\xE7\xE3o \x80"), "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC");
    // The text is converted before it is encoded, hence one %E3 for the accented letter; the slash
    // is encoded as well.
    EXPECT_EQ(pix::EncodeURLElement("S\xC3\xA3o Paulo/1"), "S%E3o%20Paulo%2F1");
}

// The scopes a provider asks the bank's token for, as the bank spells them.
TEST(PixScopes, EachScopeHasTheBanksText) {
    const std::pair<TCindraPSPScope, const char*> cases[] = {
        {scCobWrite, "cob.write"},
        {scCobRead, "cob.read"},
        {scCobVWrite, "cobv.write"},
        {scCobVRead, "cobv.read"},
        {scLoteCobVWrite, "lotecobv.write"},
        {scLoteCobVRead, "lotecobv.read"},
        {scPixWrite, "pix.write"},
        {scPixRead, "pix.read"},
        {scWebhookWrite, "webhook.write"},
        {scWebhookRead, "webhook.read"},
        {scPayloadLocationWrite, "payloadlocation.write"},
        {scPayloadLocationRead, "payloadlocation.read"},
    };
    // The base class is enough: the texts do not depend on a particular bank.
    TPixCDPSP psp;
    for (const auto& [scope, text] : cases) EXPECT_EQ(psp.EscopoComoTexto(scope), text) << scope;
}
