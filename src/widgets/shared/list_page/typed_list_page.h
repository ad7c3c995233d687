#pragma once

#include "list_page.h"
#include "list_page_feed.h"

#include <memory>
#include <optional>
#include <utility>

template<typename Ref>
class ListPageRowsModel;

namespace TypedListPageDetail {
// The record type of a rows model (declared only: read through decltype).
template<typename Ref>
Ref recordOf(const ListPageRowsModel<Ref> &model);
} // namespace TypedListPageDetail

// A list page that keeps its rows model and its delegate by their own types, so that the hooks of
// a configuration read a row's record and set the delegate's layout without a cast. The
// configuration makes both and hands them over with its source; the page owns them as ListPage
// does. Model is a ListPageRowsModel<Ref> (or derives from one), Delegate a ListPageRowDelegate.
template<class Model, class Delegate>
class TypedListPage : public ListPage {
public:
    [[nodiscard]] Model *model() const { return m_model; }

protected:
    // source: a callable giving the ListPageSource<Ref> (see ListPageFeedOf::SourceOf).
    template<class Source>
    TypedListPage(Source source, Model *model, Delegate *delegate, Config config, QWidget *parent,
                  QListView *view = nullptr)
        : ListPage(
            std::make_unique<ListPageFeedOf<decltype(TypedListPageDetail::recordOf(*model))>>(std::move(source), model),
            delegate, std::move(config), parent, view),
          m_model(model), m_delegate(delegate)
    {
    }

    [[nodiscard]] Delegate *delegate() const { return m_delegate; }

    // The record a click on that row opens: none while the list loads or on a row without one.
    [[nodiscard]] auto clickedRecord(int row) const
    {
        using Ref = decltype(TypedListPageDetail::recordOf(*m_model));
        return isLoading() || !m_model->isRecord(row) ? std::optional<Ref>()
                                                      : std::optional<Ref>(m_model->row(row).record);
    }

private:
    Model *m_model;
    Delegate *m_delegate;
};
