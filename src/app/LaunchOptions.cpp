/*
 * Turns the windowed app's command line into LaunchOptions. A lone argument that doesn't start
 * with a dash must be a URL with a scheme. Otherwise every argument must be one of the two
 * screenshot options with its value. Bad input leaves a message in error instead of stopping the
 * parse, and a later error replaces an earlier one.
 */
#include "app/LaunchOptions.h"

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    LaunchOptions options;
    // Drops the program name, so "quillet foo" leaves just ["foo"].
    const QStringList args = arguments.mid(1);
    // "quillet foo" has no scheme and gives "Not a URL: foo"; a lone "--screenshot" skips this
    // branch and is then reported as an unknown argument.
    if (args.size() == 1 && !args.first().startsWith(QLatin1Char('-'))) {
        const QUrl url(args.first(), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            options.openedUrl = url;
        else
            options.error = QStringLiteral("Not a URL: ") + args.first();
        return options;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // An option given last has no value and falls through to the unknown-argument branch.
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--screenshot") && hasValue) {
            options.screenshotFile = args.at(++i);
        } else if (arg == QLatin1String("--screenshot-after") && hasValue) {
            bool ok = false;
            options.screenshotAfterMs = args.at(++i).toInt(&ok);
            // Both "abc" (parse fails) and "-5" (negative) set the error.
            if (!ok || options.screenshotAfterMs < 0)
                options.error = QStringLiteral("--screenshot-after needs a number of milliseconds");
        } else {
            options.error = QStringLiteral("Unknown argument: ") + arg;
        }
    }
    return options;
}
