#pragma once

#include <QColor>
#include <QString>

#include <optional>

// What the CRM's customer lists give the other sections: the colour of a customer's CRM status.
class CRMController final {
public:
    // "Open" blue, "DNC" red, "PO" orange, "Quoted" amber, "Prospect" green; any other text none.
    [[nodiscard]] static std::optional<QColor> getCustomerStatusColor(const std::optional<QString> &status);
};
