#pragma once

#include "design/PaintCache.h"

#include <QUrl>
#include <QWidget>

namespace velquin {

class UrlOpener;

/// "Made by Norvale" on a glass capsule; the maker's name links to its website.
class CreditsNorvale : public QWidget {
    Q_OBJECT
public:
    /// The maker's website, set when Velquin is built (a reserved example address by default).
    static QUrl website();

    CreditsNorvale(UrlOpener& opener, QWidget* parent = nullptr);
    /// The link.
    QWidget* link() const { return link_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* link_;
    PaintCache cache_;
};

} // namespace velquin
