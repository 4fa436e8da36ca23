#include "host/CertificatePrint.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "host/CertificateForm.h"
#include "host/FailureText.h"
#include "host/LotMarks.h"
#include "host/ModuleExports.h"
#include "host/PageSizes.h"
#include "host/StandaloneForm.h"
#include "host/UnattendedWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/lineprinter/PdfRenderer.h"
#include "platform/lineprinter/TextDump.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
#include "printing/ExportsImpressao.h"

namespace host {

namespace {

using printing::PrintExport;
using printing::StandaloneExport;

bool endsWithPdf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pdf";
}

bool parseOrders(const std::string& text, std::vector<long long>& orders) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) return false;
        std::size_t used = 0;
        long long value = 0;
        try {
            value = std::stoll(item, &used);
        } catch (const std::exception&) {
            return false;
        }
        if (used != item.size() || value <= 0) return false;
        orders.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !orders.empty();
}

}  // namespace

std::optional<PrintRequest> ParsePrintArgs(const std::vector<std::string>& args, std::string& error) {
    PrintRequest r;
    std::vector<std::string> settings;         // read once the export says which form they fill
    std::vector<std::string> certificateOnly;  // options the stand-alone form has nothing for
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--orders") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!parseOrders(*v, r.orders)) {
                error = "--orders takes order numbers separated by commas";
                return std::nullopt;
            }
            certificateOnly.push_back(a);
        } else if (a == "--certificate") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            try {
                std::size_t used = 0;
                r.certificate = std::stoi(*v, &used);
                // The number goes into the lots' marks and onto the form.
                if (used != v->size() || r.certificate <= 0) throw std::invalid_argument(*v);
                r.certificateGiven = true;
            } catch (const std::exception&) {
                error = "--certificate takes a document number above 0";
                return std::nullopt;
            }
            certificateOnly.push_back(a);
        } else if (a == "--kind") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v != "certificado" && *v != "guia") {
                error = "--kind is certificado or guia";
                return std::nullopt;
            }
            r.guide = *v == "guia";
            certificateOnly.push_back(a);
        } else if (a == "--items") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            r.items = *v;
        } else if (a == "--set") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            settings.push_back(*v);
        } else if (a == "--out") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            r.out = *v;
        } else if (!a.empty() && a[0] != '-' && r.exportName.empty()) {
            r.exportName = a;
        } else {
            error = "unexpected argument " + a;
            return std::nullopt;
        }
    }
    const KnownExport* known = FindKnownExport(r.exportName);
    r.standalone = known && known->kind == ExportKind::StandaloneForm;
    if (r.standalone) {
        if (!certificateOnly.empty()) {
            error = certificateOnly.front() + " is not for " + r.exportName +
                    ", which prints the stand-alone form: its items come from --items";
            return std::nullopt;
        }
        if (r.items.empty() || r.out.empty()) {
            error = "the stand-alone exports need --items and --out";
            return std::nullopt;
        }
    } else {
        if (!r.items.empty()) {
            error =
                "--items is only for the stand-alone exports (ex_impressao_certificado_sanitario_avulso_quintara,"
                " ex_impressao_guia_transito_avulso_quintara)";
            return std::nullopt;
        }
        if (r.exportName.empty() || r.orders.empty() || r.out.empty()) {
            error = "an export, --orders and --out are required";
            return std::nullopt;
        }
    }
    for (const auto& argument : settings) {
        auto setting = r.standalone ? ParseStandaloneSetting(argument, error) : ParseFormSetting(argument, error);
        if (!setting) return std::nullopt;
        r.settings.push_back(std::move(*setting));
    }
    return r;
}

namespace {

// Calls the export with the printers' reports open and closes them after it,
// as the host's form does around a print. Returns 0, or 1 when the module
// refused or failed (told on stderr).
int callExport(const std::function<void()>& call, const std::vector<lineprinter::LinePrinter*>& printers) {
    for (auto* printer : printers) printer->open();
    int result = 0;
    try {
        // Nobody sees a message box the module opens (a refusal such as "no
        // products") on a platform without a screen.
        std::unique_ptr<UnattendedWindows> unattended;
        if (UnattendedWindows::NobodyCanSee()) unattended = std::make_unique<UnattendedWindows>();
        call();
    } catch (const rtl::EAbort&) {
        std::fprintf(stderr, "vorla-host: the print was cancelled\n");
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        result = 1;
    }
    for (auto* printer : printers) printer->close();
    return result;
}

// The pages as PDF or as a text dump, in a new file beside `out` that is
// complete and on disk when this returns; the caller renames it over `out`
// with Commit. Null, told on stderr, when it cannot be written.
std::unique_ptr<rtl::SaveFile> writeReport(const lineprinter::Report& report, const std::string& out) {
    try {
        auto file = std::make_unique<rtl::SaveFile>(out);
        file->Write(endsWithPdf(out) ? lineprinter::pdfBytes(report) : lineprinter::textDump(report));
        file->Flush();
        return file;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return nullptr;
    }
}

// Puts the written document in place; 0, or 1 when it cannot (told on stderr).
int commitReport(rtl::SaveFile& file) {
    try {
        file.Commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return 1;
    }
    return 0;
}

// The stand-alone form has one printer and no document number: the user
// types every field of the official form.
int runStandalone(const PrintRequest& request, StandaloneExport entry) {
    auto form = std::make_unique<printing::TF_CertificadoInspecaoAvulsa>();
    try {
        PrepareStandaloneForm(*form, ReadItemsFile(request.items));
        ApplyFormSettings(*form, request.settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return 1;
    }
    SizePage(request.exportName, form->RDprint1, nullptr);
    printing::TF_CertificadoInspecaoAvulsa* variable = form.get();
    if (const int failed = callExport([&] { entry(&variable); }, {&form->RDprint1})) return failed;
    const lineprinter::Report report = form->RDprint1.report();
    const auto file = writeReport(report, request.out);
    if (!file) return 1;
    if (const int failed = commitReport(*file)) return failed;
    std::printf("printed %d page(s) to %s\n", static_cast<int>(report.pages.size()), request.out.c_str());
    return 0;
}

}  // namespace

int RunPrint(const PrintRequest& request, const std::function<void*(const char*)>& symbol, sqlite3* connection) {
    // Only an export that prints one of the host's forms may be handed one:
    // any other takes other arguments.
    const KnownExport* known = FindKnownExport(request.exportName);
    void* address = symbol(request.exportName.c_str());
    if (!address) {
        std::fprintf(stderr, "vorla-host: the module has no export %s\n", request.exportName.c_str());
        return 1;
    }
    if (!known || known->kind == ExportKind::Session || known->kind == ExportKind::Screen) {
        std::fprintf(stderr, "vorla-host: %s is not a print export\n", request.exportName.c_str());
        return 1;
    }
    // The form's queries run on the host's own database object over the
    // connection it shares with the module; it outlives the form.
    db::Database database("Data_Base");
    database.Attach(connection);
    if (known->kind == ExportKind::StandaloneForm)
        return runStandalone(request, reinterpret_cast<StandaloneExport>(address));

    auto entry = reinterpret_cast<PrintExport>(address);
    auto form = std::make_unique<printing::TF_CertificadoInspecao>();
    try {
        // An official document covers every order it names: a list with an
        // order that does not exist is refused whole, before the form is
        // prepared, so that nothing is printed or marked.
        if (const std::vector<long long> missing = MissingOrders(request.orders); !missing.empty()) {
            std::fprintf(stderr, "vorla-host: %s\n", DescribeMissingOrders(missing).c_str());
            return 2;
        }
        PrepareCertificateForm(*form, request.orders, request.certificate, request.guide, request.exportName);
        ApplyFormSettings(*form, request.settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return 1;
    }

    SizePage(request.exportName, form->RDprint1, &form->RDprint2);
    // The user is told which lots the print marked, and what they carried
    // before: a trial print overwrites the marks of the real one.
    const LotMarkWatch marks(connection);
    printing::TF_CertificadoInspecao* variable = form.get();
    // The lots the layout marks belong to this print's transaction: they are
    // committed once the document is written whole and has its name, and
    // rolled back when the export fails or the document cannot be written.
    std::optional<db::JoinOrOwnTransaction> print;
    try {
        print.emplace(database);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return 1;
    }
    if (const int failed = callExport([&] { entry(&variable); }, {&form->RDprint1, &form->RDprint2})) return failed;

    // The report of the printer the layout used.
    lineprinter::Report report = form->RDprint1.report();
    const lineprinter::Report second = form->RDprint2.report();
    auto printed = [](const lineprinter::Report& r) {
        for (const auto& p : r.pages)
            if (!p.prints.empty()) return true;
        return false;
    };
    if (!printed(report) && printed(second)) report = second;

    const auto file = writeReport(report, request.out);
    if (!file) return 1;
    // The document takes its name before the marks are committed: a print
    // that ends between the two leaves a document whose lots are not marked
    // yet (printed again, it marks them), never lots marked with a document
    // that is not there. A commit that fails puts the earlier document back.
    try {
        file->CommitUndoable();
    } catch (const std::exception& e) {
        // Not in place: the marks roll back with the print's transaction.
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        return 1;
    }
    try {
        print->Commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", FailureText(e).c_str());
        try {
            file->Undo();
            std::fprintf(stderr, "vorla-host: no lot was marked; %s is as it was before this print\n",
                         request.out.c_str());
        } catch (const std::exception& u) {
            std::fprintf(stderr, "vorla-host: no lot was marked, and the document stays: %s\n", FailureText(u).c_str());
        }
        return 1;
    }
    file->Keep();
    std::printf("printed %d page(s) of document number %d to %s%s\n", static_cast<int>(report.pages.size()),
                request.certificate, request.out.c_str(), request.certificateGiven ? "" : " (no --certificate given)");
    std::fputs(DescribeMarks(marks.Marks()).c_str(), stdout);
    return 0;
}

}  // namespace host
