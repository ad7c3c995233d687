#pragma once

#include <utility>

// Base of the value records: copyWith returns a copy changed by the given editor.
//   const auto edited = record.copyWith([](auto &r) { r.token = QStringLiteral("t"); });
template<class T>
struct ValueRecord {
    template<class Edit>
    [[nodiscard]] T copyWith(Edit &&edit) const
    {
        T copy = static_cast<const T &>(*this);
        std::forward<Edit>(edit)(copy);
        return copy;
    }
    bool operator==(const ValueRecord &) const = default;
};
