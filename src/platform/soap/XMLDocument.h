#pragma once
// An XML document as an element holds it: by a shared reference. Freeing the
// holder releases its reference; the document goes with its last holder.
#include <memory>
#include <string>
#include <utility>

namespace soap {

class TXMLDocument {
public:
    TXMLDocument() = default;
    explicit TXMLDocument(std::string xml) : FXML(std::move(xml)) {}

    const std::string& XML() const { return FXML; }

private:
    std::string FXML;
};

using IXMLDocument = std::shared_ptr<TXMLDocument>;

}  // namespace soap
