// Replays inputs through a harness without libFuzzer: every file given, and every file in the folders
// given (a folder that is not there is skipped: a harness may have no findings yet). The normal test
// suite runs each harness this way over its seeds and its findings.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost);

int main(int argc, char** argv) {
    int vstupu = 0;
    const auto prehrat = [&](const QString& cesta) {
        QFile soubor(cesta);
        if (!soubor.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(cesta));
            std::exit(1);
        }
        const QByteArray data = soubor.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
        ++vstupu;
    };
    for (int i = 1; i < argc; ++i) {
        const QString cesta = QFile::decodeName(argv[i]);
        if (!QFileInfo::exists(cesta))
            continue;
        if (!QFileInfo(cesta).isDir()) {
            prehrat(cesta);
            continue;
        }
        QDirIterator soubory(cesta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (soubory.hasNext())
            prehrat(soubory.next());
    }
    std::printf("%d inputs replayed\n", vstupu);
    // Seeds that were not found would make a test that checks nothing.
    return vstupu > 0 ? 0 : 1;
}
