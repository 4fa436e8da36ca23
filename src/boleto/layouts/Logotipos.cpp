/*
 * Paints a plain name plate for each bank of a table and hands out the finished picture by bank
 * code. The first lookup draws all the plates and keeps them in a map until the program ends;
 * later lookups only search it. Drawing and lookup both work from the table, so a new bank needs
 * just a new row. Text is painted, so a Qt GUI application must be running before the first call.
 */
#include "boleto/layouts/Logotipos.h"

#include <QPainter>

#include <map>
#include <string>

#include "platform/report/Font.h"

namespace boleto {

namespace {

struct Marca {
    // The lookup key, compared as text: "033" is found, "33" is not. Of two rows with one code,
    // emplace keeps the first.
    const char* banco;
    const char* texto;
    QRgb fundo, letra;
    int largura, altura;  // pixels at 96 per inch; drawn at twice that
};

// Bank 399's picture is the one the layouts size to their picture (108 × 27);
// the others are stretched to their box.
const Marca kMarcas[] = {
    // clang-format off
    {"399", "HSBC", 0xDB0011, 0xFFFFFF, 108, 27},
    {"356", "Banco Real", 0x00754A, 0xFFD200, 132, 32},
    {"748", "Sicredi", 0x3FA110, 0xFFFFFF, 132, 32},
    {"341", "Itaú", 0xEC7000, 0x003399, 132, 32},
    {"653", "Voiter", 0x1D1D6B, 0xFFFFFF, 132, 32},
    {"033", "Santander", 0xEC0000, 0xFFFFFF, 132, 32},
    {"246", "ABC Brasil", 0x00305E, 0xFFFFFF, 132, 32},
    {"756", "Sicoob", 0x003641, 0x7DB61C, 132, 32},
    {"707", "Daycoval", 0x00205B, 0xFFFFFF, 132, 32},
    {"224", "Fibra", 0x005CA9, 0xFFFFFF, 132, 32},
    {"212", "Original", 0x00A84F, 0xFFFFFF, 132, 32},
    {"643", "Pine", 0x0B3B60, 0xFFFFFF, 132, 32},
    {"329", "QI Tech", 0x111111, 0x2BE3A0, 132, 32},
    {"604", "Industrial", 0x0F4C81, 0xFFFFFF, 132, 32},
    {"457", "UY3", 0x4B2A85, 0xFFFFFF, 132, 32},
    {"094", "Finaxis", 0x002B49, 0xFFFFFF, 132, 32},
    {"274", "BMP", 0x1A3668, 0xFFFFFF, 132, 32},
    {"133", "Cresol", 0x00843D, 0xFFFFFF, 132, 32},
    {"336", "C6 Bank", 0x242424, 0xFFFFFF, 132, 32},
    {"208", "BTG Pactual", 0x0B2247, 0xFFFFFF, 132, 32},
    {"637", "Sofisa", 0x00548F, 0xFFFFFF, 132, 32},
    {"104", "CAIXA", 0x005CA9, 0xF39200, 136, 32},
    {"021", "BANESTES", 0x004A8D, 0xFFFFFF, 136, 32},
    // clang-format on
};

QImage Desenhar(const Marca& m) {
    report::LoadReportFonts();
    constexpr int k = 2;
    // The format has no alpha, so the corners outside the rounded plate stay white.
    QImage img(m.largura * k, m.altura * k, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(m.fundo));
    p.drawRoundedRect(QRectF(1, 1, img.width() - 2, img.height() - 2), 8, 8);
    QFont f(report::FamilyFor("Arial"));
    f.setBold(true);
    // A height of 32 gives a 64-pixel image and letters of 64 * 11 / 20 = 35 pixels to start with.
    f.setPixelSize(img.height() * 11 / 20);
    // Long names shrink until they fit, with a margin on both sides.
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(QString::fromUtf8(m.texto)) > img.width() - 16)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(QColor(m.letra));
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8(m.texto));
    p.end();
    return img;
}

}  // namespace

QImage LogotipoDoBanco(std::string_view codigo) {
    // std::less<> lets find take the string_view without building a string.
    static const std::map<std::string, QImage, std::less<>> logos = [] {
        std::map<std::string, QImage, std::less<>> m;
        for (const Marca& marca : kMarcas) m.emplace(marca.banco, Desenhar(marca));
        return m;
    }();
    const auto it = logos.find(codigo);
    return it == logos.end() ? QImage() : it->second;
}

}  // namespace boleto
