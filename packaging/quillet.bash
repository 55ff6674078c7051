# bash completion for quillet: its commands and options, a folder after `save ... --to`, a file after
# `--screenshot`. Installed as share/bash-completion/completions/quillet, where bash-completion loads it on
# the first <Tab> after "quillet".
_quillet()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    case $prev in
    --to)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
        ;;
    --screenshot)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --screenshot-after)
        return
        ;;
    esac
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W 'save library help --help --version --screenshot' -- "$cur")
    elif [ "${COMP_WORDS[1]}" = save ] && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--to --help' -- "$cur")
    elif [ "${COMP_WORDS[1]}" = --screenshot ] && [ "$COMP_CWORD" -eq 3 ]; then
        mapfile -t COMPREPLY < <(compgen -W '--screenshot-after' -- "$cur")
    fi
}
complete -F _quillet quillet
