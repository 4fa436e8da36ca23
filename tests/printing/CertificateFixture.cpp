/*
 * Fills a test database through SQL inserts, runs a layout on a prepared form and answers
 * questions about the printed pages. The constructor lays down the rows the Add methods build on,
 * such as load 500 and client 10. An order must be added before its invoice, because the invoice
 * copies its client from the order. Print then prepares the form and runs the layout with both
 * printers open, and the lookups by page, place or text all read the one report chosen by Report.
 */
#include "CertificateFixture.h"

#include <cstdio>

#include "host/CertificateForm.h"
#include "host/PageSizes.h"
#include "platform/lineprinter/TextDump.h"
#include "platform/rtl/DateTime.h"
#include "support/Golden.h"

namespace testsupport {

namespace {

std::string q(const std::string& s) { return "'" + s + "'"; }

}  // namespace

// The server is attached, the clock fixed and the base rows inserted before the form is built, so
// whatever the form reads while it is created finds them ready.
CertificateFixture::CertificateFixture() {
    database.Attach(server.Handle());
    // a fixed day for the date of the frame block
    rtl::SetClock([] { return rtl::EncodeDateTime(2026, 3, 15, 10, 30, 0); });
    server.Exec(
        "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
        " VALUES (1, 'FRIGORIFICO VORLA SA', 'VORLA MATRIZ', 'CAMPO VERDE', 'MT', 1234)");
    server.Exec(
        "INSERT INTO VORLA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF)"
        " VALUES (10, 'SUPERMERCADO BOM PRECO', 'CUIABA', 'MT')");
    server.Exec(
        "INSERT INTO VORLA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF)"
        " VALUES (11, 'ACOUGUE CENTRAL', 'SINOP', 'MT')");
    // Load 500 is the one AddOrder and AddInvoice write into their rows, so every order of a test
    // travels on it.
    server.Exec(
        "INSERT INTO VORLA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE,"
        " DATA_SAIDA) VALUES (500, 1, 'QBA1C23', '0078812', ORA_TEXT_TO_DATE('2026-03-15 06:30:00'))");
    server.Exec("INSERT INTO VORLA.CONFIG_VORLA (CALCULO_FATURAMENTO) VALUES ('METODO_A')");
    form = std::make_unique<printing::TF_CertificadoInspecao>();
}

// The form goes first, while the database and the fixed clock are still in place. The clock is
// global, so without the reset the fixed day would carry over into later tests.
CertificateFixture::~CertificateFixture() {
    form.reset();
    rtl::ResetClock();
}

// One description serves both the invoicing and the certificate column; a test that needs them to
// differ updates the row afterwards. Product 3 gets the code '10003', and a shelf life of zero or
// less is stored as NULL.
void CertificateFixture::AddProduct(int produto, const std::string& descricao, int comestivel,
                                    const std::string& especie, int diasValidade) {
    server.Exec(
        "INSERT INTO VORLA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO,"
        " DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL, SIF, DIAS_VALIDADE) VALUES (" +
        std::to_string(produto) + ", '" + std::to_string(10000 + produto) + "', " + q(descricao) + ", " + q(descricao) +
        ", " + q(especie) + ", " + std::to_string(comestivel) + ", 1234, " +
        (diasValidade > 0 ? std::to_string(diasValidade) : std::string("NULL")) + ")");
}

// The numbers go into the statement with six decimals, 0.5 as 0.500000. A zero factor or
// percentage is stored as 0, not as NULL.
void CertificateFixture::AddComposition(int id, int produto, const std::string& descricao, double quantidade,
                                        double percentual) {
    server.Exec(
        "INSERT INTO VORLA_VEN.COMPOSICAO_CERTIFICADO (ID_COMPOSICAO_CERTIFICADO, SEQUENCIAL_PRODUTO, DESCRICAO,"
        " QUANTIDADE, PERCENTUAL) VALUES (" +
        std::to_string(id) + ", " + std::to_string(produto) + ", " + q(descricao) + ", " + std::to_string(quantidade) +
        ", " + std::to_string(percentual) + ")");
}

// An empty observation is stored as NULL. The order always belongs to company 1.
void CertificateFixture::AddOrder(int pedido, int cliente, const std::string& observacao) {
    server.Exec(
        "INSERT INTO VORLA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
        " OBSERVACAO_CERTIFICADO) VALUES (" +
        std::to_string(pedido) + ", 1, " + std::to_string(cliente) + ", 500, " +
        (observacao.empty() ? std::string("NULL") : q(observacao)) + ")");
}

// Inserts by selecting from the order, so client and order key come from that row and cannot
// disagree with it. If the order does not exist, the SELECT finds nothing and no invoice is
// inserted.
void CertificateFixture::AddInvoice(int nota, int pedido, int numero, const std::string& situacao) {
    server.Exec(
        "INSERT INTO VORLA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, NOTA_SAIDA, SERIE, SITUACAO, MARCA, DATA_EMISSAO)"
        " SELECT " +
        std::to_string(nota) + ", 1, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, 500, " + std::to_string(numero) + ", '1', " +
        q(situacao) + ", 'VORLA', ORA_TEXT_TO_DATE('2026-03-14') FROM VORLA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(pedido));
}

// Item keys count up from 1 within the fixture, so a test never has to choose them.
void CertificateFixture::AddItem(int nota, int produto, double quantidade, double peso) {
    server.Exec(
        "INSERT INTO VORLA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (" +
        std::to_string(nextItem_++) + ", " + std::to_string(nota) + ", " + std::to_string(produto) + ", " +
        std::to_string(quantidade) + ", " + std::to_string(peso) + ")");
}

// Links the lot to the order through three rows, inserted from the order item down to the
// production lot. All three share the lot's number: lot 5 makes order item 5 and shipped lot 5, so
// each call needs a new number.
void CertificateFixture::AddLot(int lote, int pedido, int produto, const std::string& sif,
                                const std::string& producao) {
    const std::string item = std::to_string(lote);  // one order item and one shipped lot per lot
    server.Exec(
        "INSERT INTO VORLA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
        " VALUES (" +
        item + ", " + std::to_string(pedido) + ", " + std::to_string(produto) + ")");
    server.Exec("INSERT INTO VORLA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (" + item +
                ", " + item + ")");
    server.Exec(
        "INSERT INTO VORLA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, DATA_PRODUCAO)"
        " VALUES (" +
        item + ", " + item + ", " + q(sif) + ", " +
        (producao.empty() ? std::string("NULL") : "ORA_TEXT_TO_DATE(" + q(producao) + ")") + ")");
}

// Row 3 is "CORTE BOVINO 03 RESFRIADO" with quantity 30 and weight 3703.5, so every row can be
// told apart on the page. Order 1, invoice 1 and products 1 to n are taken by this call; further
// rows in the same test need other keys.
void CertificateFixture::AddEdibleRows(int n) {
    AddOrder(1);
    AddInvoice(1, 1, 45871);
    for (int i = 1; i <= n; ++i) {
        char descricao[64];
        std::snprintf(descricao, sizeof descricao, "CORTE BOVINO %02d RESFRIADO", i);
        AddProduct(i, descricao, 1);
        AddItem(1, i, 10 * i, 1234.5 * i);
    }
}

// The page is sized after the form is prepared, for the same export name, and both printers are
// passed because a layout may print on either.
void CertificateFixture::Prepare(const std::vector<long long>& orders, int numero, bool guia,
                                 const std::string& exportName) {
    host::PrepareCertificateForm(*form, orders, numero, guia, exportName);
    host::SizePage(exportName, form->RDprint1, &form->RDprint2);
}

void CertificateFixture::Print(Layout layout, const std::vector<long long>& orders, int numero, bool guia,
                               const std::string& exportName) {
    Prepare(orders, numero, guia, exportName);
    // Has to run between preparation and layout: set earlier, these values could be reset by the
    // preparation; set later, the layout would not see them.
    if (afterPrepare) afterPrepare(*form);
    // The layout takes a reference to a pointer. Giving it this local copy means that a layout
    // changing the pointer leaves the fixture's ownership of the form alone.
    printing::TF_CertificadoInspecao* variable = form.get();
    // Both printers' reports are open, as the host has them around a print.
    WithReportOpen(form->RDprint1, [&] { WithReportOpen(form->RDprint2, [&] { layout(variable); }); });
}

// A printer counts as used once any of its pages holds a print, since an opened report alone does
// not tell. RDprint1 is asked first and wins if both have prints.
lineprinter::Report CertificateFixture::Report() const {
    const auto first = form->RDprint1.report();
    for (const auto& page : first.pages)
        if (!page.prints.empty()) return first;
    const auto second = form->RDprint2.report();
    for (const auto& page : second.pages)
        if (!page.prints.empty()) return second;
    return first;
}

std::string CertificateFixture::Dump() const { return lineprinter::textDump(Report()); }

// Searches in the order the prints were issued, not by their position on the page. A page outside
// the report also gives (0, 0), so a test for absence should check the page count as well.
std::pair<int, int> CertificateFixture::At(int page, const std::string& text) const {
    const auto report = Report();
    if (page < 1 || page > static_cast<int>(report.pages.size())) return {0, 0};
    // rfind from position 0 can match only at the start of the text, which makes it a prefix test.
    for (const auto& p : report.pages[static_cast<std::size_t>(page - 1)].prints)
        if (p.text.rfind(text, 0) == 0) return {p.line, p.column};
    return {0, 0};
}

// Line and column must be exactly where the print begins; a place in the middle of a longer text
// gives an empty string, as does a page outside the report.
std::string CertificateFixture::TextAt(int page, int line, int column) const {
    const auto report = Report();
    if (page < 1 || page > static_cast<int>(report.pages.size())) return {};
    for (const auto& p : report.pages[static_cast<std::size_t>(page - 1)].prints)
        if (p.line == line && p.column == column) return p.text;
    return {};
}

// Looks inside one print at a time, so words spread over two prints are not found together.
bool CertificateFixture::Printed(const std::string& text) const {
    const auto report = Report();
    for (const auto& page : report.pages)
        for (const auto& p : page.prints)
            if (p.text.find(text) != std::string::npos) return true;
    return false;
}

std::string CertificateFixture::Mark(int lote) {
    return ValueText(server.Scalar("SELECT TIPO_DOCUMENTO FROM VORLA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
                                   std::to_string(lote))) +
           "/" +
           ValueText(server.Scalar("SELECT NUMERO_DOCUMENTO FROM VORLA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
                                   std::to_string(lote)));
}

// The error is passed on after the close, so the test still sees it. When Print nests two calls,
// the inner printer is closed before the outer one on both paths.
void WithReportOpen(lineprinter::LinePrinter& printer, const std::function<void()>& print) {
    printer.open();
    try {
        print();
    } catch (...) {
        printer.close();
        throw;
    }
    printer.close();
}

void ExpectGolden(const std::string& name, const std::string& text) {
    ExpectGoldenFile(GoldenPath("printing", name + ".txt"), text);
}

}  // namespace testsupport
