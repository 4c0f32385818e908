# Prints one row per drawn element of an exchange file (already in UTF-8, in file order):
# layer group, layer, width in force, kind. Blocks are left out: the tool does not write them back.
{ sub(/\r$/, "") }
/^lg[0-9A-Fa-f]/ { lg = toupper(substr($1, 3, 1)); next }
/^ly[0-9A-Fa-f]/ { ly = toupper(substr($1, 3, 1)); next }
/^lw-?[0-9]/     { lw = substr($1, 3); next }
skip > 0         { skip--; next }
$1 == "msg"      { print lg, ly, lw, "dimension"; skip = 2; next }
$1 ~ /^-?[0-9.]/ && NF == 4 { print lg, ly, lw, "line"; next }
$1 == "ci"       { print lg, ly, lw, (NF == 4 ? "circle" : "arc"); next }
$1 == "pt"       { print lg, ly, lw, (NF == 3 ? "point" : "mark"); next }
$1 == "sl" && NF == 5 { print lg, ly, lw, "solid"; next }
$1 == "se"       { print lg, ly, lw, "solid"; next }
$1 == "sl" || $1 ~ /^s[cog]$/ { print lg, ly, "-", "other-solid"; next }
$1 ~ /^c[hvsroptkz2]$/ { print lg, ly, "-", "text"; next }
