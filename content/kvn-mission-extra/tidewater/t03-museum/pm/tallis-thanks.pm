from: tallis

The archive is safe. Thank
you. Come and see it, one
day.
