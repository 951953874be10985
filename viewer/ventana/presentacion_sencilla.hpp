// A plain splash window shown while the viewer starts: the program's name, what it is
// and its version, on light grey, centred on the screen.
#pragma once

#include <QFrame>

namespace morva {

class PresentacionSencilla : public QFrame {
    Q_OBJECT

  public:
    explicit PresentacionSencilla(QWidget* parent = nullptr);
};

}  // namespace morva
