# bash completion for solvers12: its commands, the deliverables, the problems, the kinds of
# generated instance and every command's options, each read from the command being completed
# (its --help, `solvers12 list`, `solvers12 gen <problem> --kind list`), so that they are
# those of the installed copy. What the command prints is kept for the rest of the session.
# Installed as <prefix>/share/bash-completion/completions/solvers12, where bash-completion
# finds it; it needs nothing of bash-completion itself.

declare -gA _solvers12_cache  # the output of a command path and its arguments
declare -ga _solvers12_words  # the words a function below found

# Sets _solvers12_out to what `solvers12 <arguments>` prints on standard output (nothing when
# it fails). Called in the completing shell itself, never in a $(...), so that it is kept.
_solvers12_run() {
    local command=${COMP_WORDS[0]}
    [[ $command == \~/* ]] && command=$HOME/${command#\~/}  # a ~/ typed, not expanded
    local key="$command"$'\x1f'"$*"
    if [[ -z ${_solvers12_cache[$key]+set} ]]; then
        _solvers12_cache[$key]=$("$command" "$@" 2>/dev/null </dev/null)
    fi
    _solvers12_out=${_solvers12_cache[$key]}
}

_solvers12_deliverables() {
    local name _rest
    _solvers12_run list
    while read -r name _rest; do
        [[ -n $name ]] && _solvers12_words+=("$name")
    done <<<"$_solvers12_out"
}

_solvers12_problems() {
    local _name problem _rest
    local -A seen=()
    _solvers12_run list
    while read -r _name problem _rest; do
        [[ -z $problem || -n ${seen[$problem]+set} ]] && continue
        seen[$problem]=1
        _solvers12_words+=("$problem")
    done <<<"$_solvers12_out"
}

# The commands that --help names, as in "  solvers12 list" or "  solvers12 gen|verify|check".
_solvers12_commands() {
    local line
    local -a names
    _solvers12_run --help
    while IFS= read -r line; do
        if [[ $line =~ ^\ +solvers12\ ([a-z][a-z0-9|]*)([[:space:]]|$) ]]; then
            IFS='|' read -r -a names <<<"${BASH_REMATCH[1]}"
            _solvers12_words+=("${names[@]}")
        fi
    done <<<"$_solvers12_out"
}

# The options of a handed-over command, from the "options:" part of its --help: every option
# ($2 = all), or only those that take a value ($2 = values), such as "--seed SEED".
_solvers12_options() {
    local line part spec inside=0
    local -a parts
    _solvers12_run "$1" --help
    while IFS= read -r line; do
        if [[ $line =~ ^(options|optional\ arguments):$ ]]; then
            inside=1
        elif [[ $line =~ ^[^[:space:]] ]]; then
            inside=0
        elif ((inside)) && [[ $line =~ ^\ +(-[^[:space:]].*) ]]; then
            spec=${BASH_REMATCH[1]%%  *}  # the options, before their help text
            IFS=',' read -r -a parts <<<"$spec"
            for part in "${parts[@]}"; do
                part=${part# }
                [[ $2 == all || $part == *" "* ]] && _solvers12_words+=("${part%% *}")
            done
        fi
    done <<<"$_solvers12_out"
}

_solvers12_kinds() {
    local kind _rest
    [[ -n $1 ]] || return 0
    _solvers12_run gen "$1" --kind list
    while read -r kind largest _rest; do  # after the --size line, a heading: kind largest ...
        [[ -n $kind && $kind != --* && $largest =~ ^[0-9]+$ ]] && _solvers12_words+=("$kind")
    done <<<"$_solvers12_out"
    [[ -n $_solvers12_out ]] && _solvers12_words+=(list)
}

# COMPREPLY: the words found that begin with the current word. Compared here rather than
# handed to compgen -W, which would expand them.
_solvers12_reply() {
    local word
    for word in "${_solvers12_words[@]}"; do
        [[ $word == "$1"* ]] && COMPREPLY+=("$word")
    done
}

_solvers12_files() {  # $1: -f files, -d directories
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen "$1" -- "$2")
}

_solvers12() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command=${COMP_WORDS[1]} i
    local -a values=() args=()
    COMPREPLY=()
    _solvers12_words=()
    if ((COMP_CWORD == 1)); then
        _solvers12_commands
        _solvers12_deliverables
        _solvers12_words+=(--help)
        _solvers12_reply "$cur"
        return 0
    fi
    case $command in
    gen | verify | check | compare | batch | judge | stress | show)
        _solvers12_options "$command" values
        values=("${_solvers12_words[@]}")
        _solvers12_words=()
        ;;
    esac
    local taking=$'\n'
    taking+=$(printf '%s\n' "${values[@]}")$'\n'
    # The arguments before the current word that are neither options nor an option's value.
    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -* ]]; then
            [[ $taking == *$'\n'"${COMP_WORDS[i]}"$'\n'* ]] && ((i++))
        else
            args+=("${COMP_WORDS[i]}")
        fi
    done
    if [[ ${#values[@]} -gt 0 && $taking == *$'\n'"$prev"$'\n'* ]]; then
        case $prev in
        --kind) _solvers12_kinds "${args[0]-}" && _solvers12_reply "$cur" ;;
        --bin-dir | --tests | --regressions | --cache | --save) _solvers12_files -d "$cur" ;;
        --diag | --answer | --list | --joblog | --sshloginfile | --json) _solvers12_files -f "$cur" ;;
        --as) _solvers12_deliverables && _solvers12_reply "$cur" ;;
        esac
        return 0  # any other value (a seed, a size, a count, a host) is the user's own
    fi
    if [[ $cur == -* ]]; then
        case $command in
        gen | verify | check | compare | batch | judge | stress | show)
            _solvers12_options "$command" all ;;
        list | example | help | -h | --help) ;;
        *) _solvers12_words=(--show) ;;  # a deliverable's run
        esac
        _solvers12_reply "$cur"
        return 0
    fi
    local n=${#args[@]}
    case $command in
    list | -h | --help) ;;
    help | gen) ((n == 0)) && _solvers12_problems ;;
    verify)
        ((n == 0)) && _solvers12_problems
        ((n == 1)) && _solvers12_files -f "$cur"
        ;;
    judge) ((n == 0)) && _solvers12_problems ;;
    compare)
        ((n == 0)) && _solvers12_problems
        ((n == 1)) && _solvers12_files -d "$cur"
        ;;
    example | batch)
        ((n == 0)) && _solvers12_deliverables
        ((n == 1)) && _solvers12_files -d "$cur"
        ;;
    check)
        ((n == 0)) && _solvers12_deliverables
        ((n == 1 || n == 2)) && _solvers12_files -f "$cur"
        ((n == 3)) && _solvers12_words=(0 1 2)  # the run's status
        ;;
    show) _solvers12_files -f "$cur" ;;
    *) ((n == 0)) && _solvers12_files -d "$cur" ;;  # a deliverable's run: its directory
    esac
    _solvers12_reply "$cur"
    return 0
}

complete -F _solvers12 solvers12
