#pragma once

#include <QWidget>

// Lays a CRM part out afresh: the widget `body` held goes (later, so that a press being handled
// in it finishes) and a new one on `parent` takes its place, edge to edge, laid out by a new
// `Layout` with `spacing` between its items. Returns that layout.
template<class Layout, class Holder>
Layout *crmFreshBody(Holder &body, QWidget *parent, int spacing)
{
    if (body)
        body->deleteLater();
    body = new QWidget(parent);
    auto *layout = new Layout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}
