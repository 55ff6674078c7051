// Saves links in a loop into the store file given as argument, printing the number of committed saves after
// each one, until it is killed. The durability test kills it in the middle of a save.
#include "saving/store/LinkStore.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("Usage: store_save_loop STORE_FILE\n", stderr);
        return 2;
    }
    LinkStore store(QString::fromLocal8Bit(argv[1]));
    for (long long count = 1;; ++count) {
        store.saveLink(QStringLiteral("https://example.com/video/%1").arg(count));
        if (store.hasPendingChanges())
            return 1;
        std::printf("%lld\n", count);
        std::fflush(stdout);
    }
}
