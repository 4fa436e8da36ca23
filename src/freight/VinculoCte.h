#pragma once
// When a CT-e (the entry document NE of a statement) is linked to a
// romaneio (:SEQUENCIAL_ROMANEIO): through one of the romaneio's outgoing
// invoices, or by hand (a link of origin 'M' without invoice that names the
// romaneio). The CT-e list of the romaneio detail, the closing's count of
// open CT-e and the manual link dialog's offer agree on it.
namespace freight {

inline constexpr const char* kCteVinculadoAoRomaneio = R"(EXISTS (SELECT 1
                 FROM VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS NED
                WHERE NED.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
                  AND (EXISTS (SELECT 1 FROM VORLA_MAT.NOTA_SAIDA NS
                                WHERE NS.SEQUENCIAL_NOTA_SAIDA = NED.NOTA_SAIDA_RELACIONADA
                                  AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)
                       OR (NED.NOTA_SAIDA_RELACIONADA IS NULL AND NED.ORIGEM = 'M'
                           AND NED.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))))";

}  // namespace freight
