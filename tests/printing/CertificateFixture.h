#pragma once
// A certificate print as the host runs it, on a fresh server database: rows
// of companies, clients, products, orders, invoices and lots made by the
// test, the host's form prepared for the chosen orders, the layout called
// with the printer's report open, and the pages compared with golden dumps.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "printing/CertificadoInspecao.h"
#include "support/ServerFixture.h"

namespace testsupport {

class CertificateFixture {
public:
    CertificateFixture();
    ~CertificateFixture();

    ServerDatabase server{false};
    db::Database database{"Data_Base"};
    std::unique_ptr<printing::TF_CertificadoInspecao> form;

    // Company 1 (SIF 1234) and client 10 exist from the start; a product's
    // code is 10000 + its key.
    // diasValidade 0: no shelf life known.
    void AddProduct(int produto, const std::string& descricao, int comestivel, const std::string& especie = "CAIXA",
                    int diasValidade = 0);
    // A part of the product's certificate composition: a quantity factor
    // (0: none) and a percentage of the weight (0: none).
    void AddComposition(int id, int produto, const std::string& descricao, double quantidade, double percentual);
    void AddOrder(int pedido, int cliente = 10, const std::string& observacao = {});
    // An invoice of the order, issued on 14/03/2026.
    void AddInvoice(int nota, int pedido, int numero, const std::string& situacao = "G");
    void AddItem(int nota, int produto, double quantidade, double peso);
    // A production lot shipped by the order's item of the product, made on
    // `producao` ("yyyy-mm-dd"; empty: unknown).
    void AddLot(int lote, int pedido, int produto, const std::string& sif, const std::string& producao = {});
    // n edible rows (products 1..n) on order 1, invoice 1.
    void AddEdibleRows(int n);

    // Prepares the form for the orders as document number `numero` (a
    // transit guide when `guia`), as the host does for the export (the
    // report's statement and the page), and runs the layout with the reports
    // of both printers open.
    // What a test sets on the form after construction stays as it is.
    // Prepare alone leaves the form as the host hands it to an export.
    void Prepare(const std::vector<long long>& orders, int numero = 77, bool guia = false,
                 const std::string& exportName = {});
    using Layout = void (*)(printing::TF_CertificadoInspecao*&);
    void Print(Layout layout, const std::vector<long long>& orders, int numero = 77, bool guia = false,
               const std::string& exportName = {});
    // The report of the printer the layout printed on (RDprint1 when it
    // printed on neither), as the host picks it.
    lineprinter::Report Report() const;
    std::string Dump() const;
    // Runs after the host's preparation of the form, before the layout: what
    // the user sets that the preparation would reset (ModeloGuia).
    std::function<void(printing::TF_CertificadoInspecao&)> afterPrepare;

    // Line and column of the first print of the page (1-based) whose text
    // begins with `text`; (0, 0) when there is none.
    std::pair<int, int> At(int page, const std::string& text) const;
    // The text printed at (line, column) of the page; empty when none.
    std::string TextAt(int page, int line, int column) const;
    // Whether any print of the report holds `text`.
    bool Printed(const std::string& text) const;

    // "TIPO/NUMERO" of a lot, "<null>/<null>" when unmarked.
    std::string Mark(int lote);

private:
    int nextItem_ = 1;
};

// Runs the print with the printer's report open, as the host does around an
// export; the report is closed also when the print fails.
void WithReportOpen(lineprinter::LinePrinter& printer, const std::function<void()>& print);

// Compares the text with the golden file tests/printing/golden/<name>.txt
// (support/Golden.h: VORLA_UPDATE_GOLDEN writes it and skips the test).
void ExpectGolden(const std::string& name, const std::string& text);

}  // namespace testsupport
