// The freight demo: what every freight screen needs to show something.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "support/ServerFixture.h"

namespace {

TEST(FreightDemoData, GivesEveryFreightScreenSomethingToShow) {
    testsupport::ServerDatabase server;
    struct Fact {
        const char* fromWhere;
        long long atLeast;
    };
    const Fact facts[] = {
        // two permitted companies and one that is not
        // clang-format off
        {"FROM VORLA_FIS.EMPRESA WHERE VORLA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1", 2},
        {"FROM VORLA_FIS.EMPRESA WHERE VORLA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 0", 1},
        // carriers that are suppliers
        {"FROM VORLA_VEN.TRANSPORTADORA T JOIN VORLA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.SEQUENCIAL_TRANSPORTADORA", 3},
        // pending and closed load lists of today and of earlier weeks
        {"FROM VORLA_VEN.ROMANEIO WHERE DATA_FECHAMENTO_FRETE IS NULL AND TRUNC(DATA_SAIDA) = TRUNC(SYSDATE)", 3},
        {"FROM VORLA_VEN.ROMANEIO WHERE DATA_FECHAMENTO_FRETE IS NOT NULL AND DATA_SAIDA < TRUNC(SYSDATE) - 7", 1},
        {"FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO_MESTRE = 510", 2},
        {"FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE DATA_FECHAMENTO_FRETE IS NULL", 1},
        {"FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE DATA_FECHAMENTO_FRETE IS NOT NULL", 1},
        // expense entries in every approval state
        {"FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SITUACAO_APROVACAO = 'P'", 1},
        {"FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SITUACAO_APROVACAO = 'V'", 1},
        {"FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SITUACAO_APROVACAO = 'A'", 1},
        {"FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SITUACAO_APROVACAO = 'R'", 1},
        // CT-e in several situations, some linked through invoices
        {"FROM VORLA_MAT.NOTA_ENTRADA WHERE UPPER(ESPECIE) = 'CTE' AND SITUACAO = 'F'", 3},
        {"FROM VORLA_MAT.NOTA_ENTRADA WHERE UPPER(ESPECIE) = 'CTE' AND SITUACAO <> 'F'", 2},
        {"FROM VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE NOTA_SAIDA_RELACIONADA IS NOT NULL", 2},
        // price tables: every value type and the distance bands
        {"FROM VORLA_VEN.PRECO_FRETE_DESTINO_ITEM WHERE TIPO_VALOR IN ('F', 'FB', 'K', 'P', 'M')", 5},
        {"FROM VORLA_VEN.V_FRETE_DESTINO_FAIXA_KM WHERE DISTANCIA_INICIAL = 301", 2},
        {"FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE WHERE TIPO = 'C' AND JUSTIFICATIVA_CANCELAMENTO IS NOT NULL", 1},
        // clang-format on
    };
    for (const auto& f : facts) EXPECT_GE(server.Count(f.fromWhere), f.atLeast) << f.fromWhere;
}

TEST(FreightDemoData, StoredFreightIsWhatTheCalculationGivesOnTheDemosData) {
    testsupport::ServerDatabase server;
    // The load list's freight value and its calculated entries (tolls and
    // complements are not the calculation's), as the rows say them.
    auto frete = [&](int romaneio) {
        const std::string r = std::to_string(romaneio);
        auto cmd = server.Session().Prepare(
            "SELECT 'valor ' || TO_CHAR(R.VALOR_FRETE) FROM VORLA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = " + r +
            " UNION ALL SELECT TO_CHAR(I.SEQUENCIAL_TIPO_DESPESA) || '|' || TO_CHAR(I.CODIGO_FORNECEDOR) || '|' || "
            "TO_CHAR(I.QUANTIDADE) || '|' || TO_CHAR(I.VALOR_UNITARIO) || '|' || TO_CHAR(I.VALOR_DESPESA) || '|' || "
            "TO_CHAR(I.ID_GRUPO_DESPESA) || '|' || NVL(I.OBSERVACAO, '') FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA I "
            "JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.SEQUENCIAL_CONTROLE = I.SEQUENCIAL_CONTROLE "
            "WHERE L.SEQUENCIAL_ROMANEIO = " +
            r +
            " AND I.ORIGEM = 'A' AND NVL(I.COMPLEMENTO_CTE, 0) = 0 "
            "AND I.SEQUENCIAL_TIPO_DESPESA <> 25");
        cmd->Execute();
        std::string all;
        db::SqlValue v;
        while (cmd->Fetch()) {
            cmd->ReadColumn(0, v);
            all += v.s + "; ";
        }
        return all;
    };
    for (int romaneio : {510, 513, 514, 520, 521, 522}) {
        const std::string guardado = frete(romaneio);
        // A closed one is calculated as it stands, opened for the moment.
        server.Exec("UPDATE VORLA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = " +
                    std::to_string(romaneio));
        server.Exec("BEGIN VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(" + std::to_string(romaneio) + "); END;");
        EXPECT_EQ(guardado, frete(romaneio)) << romaneio;
    }
}

TEST(FreightDemoData, TodaysLoadListsAreOfTheDayTheDatabaseIsMade) {
    // Whatever the day, the list's first search (company 1, pending, leaving
    // today) finds the same load lists, the printing demo's 500 and 501 among them.
    for (const double day : {rtl::EncodeDate(2026, 12, 17), rtl::EncodeDate(2027, 7, 2)}) {
        SCOPED_TRACE(day);
        rtl::SetClock([day] { return day + 0.625; });
        testsupport::ServerDatabase server;
        for (const char* romaneio : {"500", "501", "510", "511", "512", "513"})
            EXPECT_EQ(server.Count(std::string("FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ") + romaneio +
                                   " AND CODIGO_EMPRESA = 1 AND DATA_FECHAMENTO_FRETE IS NULL"
                                   " AND TRUNC(DATA_SAIDA) = TRUNC(SYSDATE)"),
                      1)
                << romaneio;
        rtl::ResetClock();
    }
}

}  // namespace
