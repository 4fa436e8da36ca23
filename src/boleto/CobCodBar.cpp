/*
 * Turns the digits in Codigo into two independent forms, a typeable line and a bar image, and
 * keeps nothing between calls. For the line, the code is cut into pieces and three of them get a
 * modulus-10 digit from Campo. For the image, MontarBarrasI25 first produces a text of narrow and
 * wide elements, which Imagem measures and then paints.
 */
#include "boleto/CobCodBar.h"

#include <QPainter>

#include <cstring>

#include "boleto/Modulos.h"

namespace boleto {

namespace {

// Copy of `n` characters from 1-based position `pos`, shorter or empty when
// the code is shorter.
std::string_view Trecho(std::string_view s, std::size_t pos, std::size_t n) {
    // Position `size + 1` also ends here; any start further on would make substr throw.
    if (pos - 1 >= s.size()) return {};
    return s.substr(pos - 1, n);
}

// Appends `digitos` and its modulus-10 digit, with a dot after `antesDoPonto` characters:
// "001905000" gets digit 4 and becomes "00190.50004". A non-digit raises from Modulo10.
void Campo(std::string& linha, std::string_view digitos, std::size_t antesDoPonto) {
    char buf[16];
    const std::size_t n = digitos.size();
    std::memcpy(buf, digitos.data(), n);
    buf[n] = static_cast<char>('0' + Modulo10(digitos));
    const std::size_t total = n + 1;
    const std::size_t corte = std::min(antesDoPonto, total);
    linha.append(buf, corte);
    linha.push_back('.');
    linha.append(buf + corte, total - corte);
}

constexpr const char* kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                      "10100", "01100", "00011", "10010", "01010"};

}  // namespace

std::string TboCobCodBar::LinhaDigitavel() const {
    const std::string_view c = Codigo;
    std::string linha;
    linha.reserve(54);

    // Field 1 joins two separate stretches of the code, at most 4 + 5 characters.
    char campo1[9];
    const std::string_view banco = Trecho(c, 1, 4), inicioLivre = Trecho(c, 20, 5);
    std::memcpy(campo1, banco.data(), banco.size());
    std::memcpy(campo1 + banco.size(), inicioLivre.data(), inicioLivre.size());
    Campo(linha, std::string_view(campo1, banco.size() + inicioLivre.size()), 5);
    linha.push_back(' ');
    Campo(linha, Trecho(c, 25, 10), 5);
    linha.push_back(' ');
    Campo(linha, Trecho(c, 35, 10), 5);
    linha.push_back(' ');
    // Position 5 is the code's own check digit, copied and not recalculated.
    linha.append(Trecho(c, 5, 1));
    linha.push_back(' ');
    linha.append(Trecho(c, 6, 14));
    return linha;
}

std::string TboCobCodBar::MontarBarrasI25() const {
    std::string digitos;
    digitos.reserve(Codigo.size() + 1);
    // Digits are encoded in pairs, so an odd count gets a leading zero: "123" is drawn as "0123".
    if (Codigo.size() % 2 != 0) digitos.push_back('0');
    for (char ch : Codigo) {
        if (ch < '0' || ch > '9') return "Erro";
        digitos.push_back(ch);
    }
    std::string r = "0000";
    r.reserve(4 + digitos.size() * 5 + 3);
    for (std::size_t i = 0; i + 1 < digitos.size(); i += 2) {
        // The first digit of a pair sets the bars and the second the spaces between them: "12"
        // mixes 10001 and 01001 into "1001000011".
        const char* barras = kPadroes[digitos[i] - '0'];
        const char* espacos = kPadroes[digitos[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            r.push_back(barras[k]);
            r.push_back(espacos[k]);
        }
    }
    r += "100";
    return r;
}

QImage TboCobCodBar::Imagem() const {
    constexpr int kAltura = 50;
    const std::string padrao = MontarBarrasI25();
    if (padrao == "Erro") {
        // The image is made wide enough for the word to be seen.
        QImage img(40, kAltura, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, img.width(), img.height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
        return img;
    }
    int largura = 0;
    // The width must match the painting loop below. For 44 digits it is 4 + 22 * 18 + 5 = 405
    // pixels.
    for (char e : padrao) largura += e == '1' ? 3 : 1;
    QImage img(largura, kAltura, QImage::Format_RGB32);
    img.fill(Qt::white);
    // One row of pixels, copied to every line.
    auto* linha0 = reinterpret_cast<QRgb*>(img.scanLine(0));
    int x = 0;
    // Colour follows position alone: elements alternate, starting with a bar.
    bool preto = true;
    for (char e : padrao) {
        const int w = e == '1' ? 3 : 1;
        if (preto)
            for (int k = 0; k < w; ++k) linha0[x + k] = qRgb(0, 0, 0);
        x += w;
        preto = !preto;
    }
    for (int y = 1; y < kAltura; ++y)
        std::memcpy(img.scanLine(y), linha0, static_cast<std::size_t>(largura) * sizeof(QRgb));
    return img;
}

}  // namespace boleto
