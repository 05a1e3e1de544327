#pragma once

#include "app/MakerLinkWindow.h"

// The credits window: the maker's credits artwork and a link to the maker's web site.
class TfrmSplash : public MakerLinkWindow {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* owner = nullptr);
};
