#pragma once

#include <QWidget>

class DataSet;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

// The guest registry's page "Registros visuais": the guest's pictures listed by description,
// the selected one shown, "Fotografar" with the workstation's camera, a picture file loaded
// instead, and "Excluir" in the list's menu.
class PaginaFotos : public QWidget {
    Q_OBJECT
public:
    explicit PaginaFotos(QWidget *parent = nullptr);

    // The guest whose pictures the page shows (0: none, a guest not saved yet).
    void abre(int idHospede);
    int hospede() const { return m_idHospede; }

    QTableView *edFotos;
    QFrame *Panel4;      // "Sem imagem a exibir" while no picture shows
    QLabel *Image1;
    QPushButton *BitBtn1;        // "Fotografar"
    QPushButton *btCarregaFoto;  // "Carregar arquivo"
    QMenu *pmFotos;
    DataSet *qyFotos;

    // Handlers: they ask the user (description, file) and then do the work below.
    void BitBtn1Click();
    void btCarregaFotoClick();
    void ExcluirClick();

    // Stores a camera frame as the guest's 240 x 320 portrait.
    bool GravaQuadro(const QImage &quadro, const QString &descricao);
    // Stores a picture file, fitted to 240 x 320; false (with a box) when it cannot be read.
    bool CarregaArquivo(const QString &arquivo, const QString &descricao);
    // Shows the picture of the selected row, or the empty panel.
    void MostraFoto();
    bool mostrandoFoto() const;

private:
    bool podeGravar();
    QString pedeDescricao();
    bool grava(const QImage &retrato, const QString &descricao);

    int m_idHospede = 0;
};
