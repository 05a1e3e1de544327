#pragma once

#include "app/MakerLinkWindow.h"

// The information window: the maker's e-mail address, which composes a message to the maker.
class TfrmInfo : public MakerLinkWindow {
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* owner = nullptr);
};
