#pragma once

#include "widgets/shared/list_page/list_page_row_delegate.h"

#include <utility>

// The row delegate of a matrix's list (the quote matrix's quotes, the order matrix's and My
// Order Matrix's orders): it paints by the layout its page hands it (the width, the modes and
// the search of the moment), kept until the page sets the next one.
template<class RowLayout>
class QuoteOrderMatrixRowDelegate : public ListPageRowDelegate {
public:
    using Layout = RowLayout;
    using ListPageRowDelegate::ListPageRowDelegate;

    void setLayout(Layout layout) { m_layout = std::move(layout); }
    [[nodiscard]] const Layout &layout() const { return m_layout; }

private:
    Layout m_layout;
};
