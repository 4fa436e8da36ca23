#include "host/CertificatePrint.h"

#include "host/CertificateForm.h"
#include "host/ModuleExports.h"
#include "host/PageSizes.h"
#include "host/UnattendedWindows.h"
#include "platform/db/Database.h"
#include "platform/lineprinter/PdfRenderer.h"
#include "platform/lineprinter/TextDump.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>

namespace host {

namespace {

using PrintExport = void (*)(printing::TF_CertificadoInspecao**);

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
        } else if (a == "--certificate") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            try {
                std::size_t used = 0;
                r.certificate = std::stoi(*v, &used);
                if (used != v->size()) throw std::invalid_argument(*v);
                r.certificateGiven = true;
            } catch (const std::exception&) {
                error = "--certificate takes a number";
                return std::nullopt;
            }
        } else if (a == "--kind") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v != "certificado" && *v != "guia") {
                error = "--kind is certificado or guia";
                return std::nullopt;
            }
            r.guide = *v == "guia";
        } else if (a == "--set") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            auto setting = ParseFormSetting(*v, error);
            if (!setting) return std::nullopt;
            r.settings.push_back(std::move(*setting));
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
    if (r.exportName.empty() || r.orders.empty() || r.out.empty()) {
        error = "an export, --orders and --out are required";
        return std::nullopt;
    }
    return r;
}

int RunPrint(const PrintRequest& request, const std::function<void*(const char*)>& symbol, sqlite3* connection) {
    // Only an export that prints the host's certificate form may be handed
    // one: any other takes other arguments.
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
    if (known->kind == ExportKind::StandaloneForm) {
        std::fprintf(stderr, "vorla-host: %s prints the stand-alone form, which the print command does not fill\n",
                     request.exportName.c_str());
        return 1;
    }
    auto entry = reinterpret_cast<PrintExport>(address);
    // The form's queries run on the host's own database object over the
    // connection it shares with the module; it outlives the form.
    db::Database database("Data_Base");
    database.Attach(connection);
    auto form = std::make_unique<printing::TF_CertificadoInspecao>();
    try {
        for (long long order : MissingOrders(request.orders))
            std::fprintf(stderr, "vorla-host: order %lld does not exist\n", order);
        PrepareCertificateForm(*form, request.orders, request.certificate, request.guide);
        ApplyFormSettings(*form, request.settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        return 1;
    }

    SizePage(request.exportName, form->RDprint1, &form->RDprint2);
    form->RDprint1.open();
    form->RDprint2.open();
    int result = 0;
    try {
        // Nobody sees a message box the module opens (a refusal such as "no
        // products") on a platform without a screen.
        std::unique_ptr<UnattendedWindows> unattended;
        if (UnattendedWindows::NobodyCanSee()) unattended = std::make_unique<UnattendedWindows>();
        printing::TF_CertificadoInspecao* variable = form.get();
        entry(&variable);
    } catch (const rtl::EAbort&) {
        std::fprintf(stderr, "vorla-host: the print was cancelled\n");
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        result = 1;
    }
    form->RDprint1.close();
    form->RDprint2.close();
    if (result != 0) return result;

    // The report of the printer the layout used.
    lineprinter::Report report = form->RDprint1.report();
    const lineprinter::Report second = form->RDprint2.report();
    auto printed = [](const lineprinter::Report& r) {
        for (const auto& p : r.pages)
            if (!p.prints.empty()) return true;
        return false;
    };
    if (!printed(report) && printed(second)) report = second;

    try {
        if (endsWithPdf(request.out)) {
            lineprinter::writePdf(report, request.out);
        } else {
            std::ofstream out(request.out, std::ios::binary);
            out << lineprinter::textDump(report);
            if (!out) throw std::runtime_error("cannot write " + request.out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        return 1;
    }
    std::printf("printed %d page(s) of document number %d to %s%s\n", static_cast<int>(report.pages.size()),
                request.certificate, request.out.c_str(), request.certificateGiven ? "" : " (no --certificate given)");
    return 0;
}

}  // namespace host
