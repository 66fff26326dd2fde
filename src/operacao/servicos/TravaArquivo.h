#pragma once

#include <QString>

// A lock on a file of the desk's own folder that one holder at a time keeps (flock: two desks of
// one user share the folder, and two imports in one program are two holders too). Released when
// solta() is called or the object goes; a program that ends releases it with it.
class TravaArquivo {
public:
    explicit TravaArquivo(QString caminho);
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo &) = delete;
    TravaArquivo &operator=(const TravaArquivo &) = delete;

    enum class Pega { Pegou, Ocupada, Falhou };
    // Takes the lock without waiting (Pegou also when this holder has it). Ocupada: another holds
    // it. Falhou: the file could not be made, opened or locked (erro says why; never through a link).
    Pega pega(QString *erro);
    void solta();
    bool segura() const { return m_fd >= 0; }

private:
    QString m_caminho;
    int m_fd = -1;
};
