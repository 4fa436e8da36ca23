/*
 * Fills the fixture's database through its Add calls and sets by SQL the columns those calls are
 * not given. Load lists, orders and products go in before the statements that refer to them. The
 * other functions select orders in the form's grid, read back stored orders and lot marks, and
 * build filler text.
 */
#include "FixedData.h"

#include <cstdio>

#include "host/QueryDataSet.h"
#include "platform/db/Query.h"

namespace testsupport {

namespace {

// The description is held in the server state under 31, so load list 500 must carry that same
// code.
void AddVehicle(CertificateFixture& f) {
    f.server.State().equipmentDescriptions[31] = "CAMINHAO BAU FRIGORIFICO";
    f.server.Exec("UPDATE VORLA_VEN.ROMANEIO SET CODIGO_VEICULO = 31 WHERE SEQUENCIAL_ROMANEIO = 500");
}

}  // namespace

void AddTwoInvoices(CertificateFixture& f, const std::string& observacao1, const std::string& observacao2) {
    AddVehicle(f);
    f.server.Exec(
        "INSERT INTO VORLA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE,"
        " DATA_SAIDA) VALUES (501, 1, 'RAP2E45', '0078850', ORA_TEXT_TO_DATE('2026-03-15 08:10:00'))");
    f.AddOrder(1, 10, observacao1);
    f.AddOrder(2, 10, observacao2);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 501 WHERE SEQUENCIAL_PEDIDO = 2");
    f.AddInvoice(1, 1, 45871);
    f.AddInvoice(2, 2, 45872);
    f.server.Exec("UPDATE VORLA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 501 WHERE SEQUENCIAL_NOTA_SAIDA = 2");

    f.AddProduct(1, "COSTELA BOVINA", 1);
    f.AddComposition(1, 1, "COSTELA BOVINA - PONTA", 0, 60);
    f.AddComposition(2, 1, "COSTELA BOVINA - MINGA", 0, 40);
    f.AddProduct(2, "MIUDOS BOVINOS", 1, "SACO");
    f.AddComposition(3, 2, "MIUDOS BOVINOS EM PARES", 2, 0);
    f.AddProduct(3, "ACEM BOVINO", 1);
    f.server.Exec(
        "UPDATE VORLA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = NULL, DESCRICAO_FATURAMENTO = 'ACEM BOV CX'"
        " WHERE SEQUENCIAL_PRODUTO = 3");
    f.AddProduct(4, "PALETA BOVINA", 1);
    f.AddProduct(5, "PATINHO BOVINO", 1);
    // With the compositions above, weight 1000 splits into 600 and 400, and the factor 2 turns the
    // next item's quantity 15 into 30.
    f.AddItem(1, 1, 40, 1000);
    f.AddItem(1, 2, 15, 300);
    f.AddItem(2, 3, 10, 210.5);
    f.AddItem(2, 4, 20, 420.25);
    f.AddItem(2, 5, 30, 630);
    // Lot and product numbers are equal: lots 1 and 2 go to order 1, lots 3 to 5 to order 2.
    for (int lote = 1; lote <= 5; ++lote) f.AddLot(lote, lote <= 2 ? 1 : 2, lote, "1234", "2026-03-10");
}

void AddInvoiceRows(CertificateFixture& f, int n) {
    AddVehicle(f);
    f.AddEdibleRows(n);
    for (int i = 1; i <= n; ++i) f.AddLot(i, 1, i, "1234", "2026-03-10");
}

// Locate moves the query to each order, and the bookmark taken there becomes the selection, in the
// sequence given. An order not found is skipped silently.
void SelectOrders(CertificateFixture& f, const std::vector<long long>& orders) {
    auto& pedidos = static_cast<host::QueryDataSet&>(f.form->Q_Pedidos).Query();
    f.form->DBGrid2.SelectedRows.clear();
    for (long long order : orders)
        if (pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(static_cast<double>(order))))
            f.form->DBGrid2.SelectedRows.push_back(pedidos.GetBookmark());
}

std::vector<long long> KeyZero(CertificateFixture&) {
    db::Query clausula;
    clausula.SQL.Text("SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
    clausula.Open();
    std::vector<long long> orders;
    for (; !clausula.Eof(); clausula.Next()) orders.push_back(clausula.FieldByName("NUMERO").GetAsInteger());
    return orders;
}

// Either column alone counts, so a half-written mark is found too.
bool AnyLotMarked(CertificateFixture& f) {
    return f.server.Count(
               "FROM VORLA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"
               " OR NUMERO_DOCUMENTO IS NOT NULL") > 0;
}

// Every seventh character is a blank: Words(8) gives "ABCDEF H". A blank at the end becomes Z, so
// Words(7) gives "ABCDEFZ". n must be at least 1, as back() needs a character.
std::string Words(int n) {
    std::string s;
    for (int i = 0; static_cast<int>(s.size()) < n; ++i) s += (i % 7 == 6) ? ' ' : static_cast<char>('A' + i % 26);
    s.resize(static_cast<std::size_t>(n));
    if (s.back() == ' ') s.back() = 'Z';
    return s;
}

}  // namespace testsupport
