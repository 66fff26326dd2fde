#pragma once

#include <QColor>
#include <QDialog>
#include <QSet>
#include <QWidget>

class QLabel;

// One clickable mark on a fingertip of the chooser: a 17 x 17 circle filled with its brush colour.
class MarcaDedo : public QWidget {
    Q_OBJECT
public:
    MarcaDedo(int tag, QWidget *parent);

    int Tag;  // the finger's number
    QColor corPincel() const { return m_cor; }
    void setCorPincel(const QColor &cor);

signals:
    void escolhido(int tag);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_cor;
};

// The finger chooser: two hands seen from above, one mark per finger (Shape1 to Shape10, left
// to right: left little finger to left thumb, then right thumb to right little finger).
// The caller marks the fingers already stored (MarcaDedosCadastrados), shows it modally and,
// when the result is Accepted, reads Dedo. Closing it otherwise gives Rejected.
class TFSelecionaDedo : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaDedo(QWidget *parent = nullptr);

    static inline const QColor corCadastrado{0x00, 0xFF, 0x00};  // a finger already stored
    static inline const QColor corLivre{0xFF, 0x00, 0x00};

    // Paints the marks of the given fingers green (the others stay red).
    void MarcaDedosCadastrados(const QSet<int> &dedos);
    MarcaDedo *marca(int dedo) const;  // the mark of a finger number (1..10)

    int Dedo = 0;  // the finger chosen
    // A click on a mark: that finger is the choice and the chooser closes with OK.
    void escolhe(int dedo);

    QWidget *Image1;  // the hands
    QLabel *Label1;   // "Escolha o dedo"

private:
    QList<MarcaDedo *> m_marcas;  // Shape1..Shape10 in order
};
