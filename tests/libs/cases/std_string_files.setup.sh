# Another process holds locked.txt for a moment; loadstr waits for it.
printf 'held content' > locked.txt
flock locked.txt -c 'touch lock.ready; sleep 1' &
while [ ! -e lock.ready ]; do sleep 0.05; done
